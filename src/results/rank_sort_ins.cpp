/*
 * Ranks the players' frames by score and crowns the top. Enabling hides the marks, sorts Frame and
 * Score together and counts the ties for first place in RepeatNum; Update then waits until the
 * best frame's text has finished counting before it shows one gold mark, or silver ones for a tie.
 * The step to the RESULT state and the trace event follow once per enabling.
 */
#include "results/rank_sort_ins.h"

#include "platform/log.h"
#include "platform/trace.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/game_manager.h"
#include "results/vs_result_text.h"

namespace game {

namespace {
void SwitchOff(std::vector<platform::Ref<platform::GameObject>>& marks) {
  for (auto& m : marks)
    if (auto* o = m.get()) o->SetActive(false);
}
}  // namespace

int RankSortIns::Frames() {
  const int most = std::min(MAX_FRAMES, static_cast<int>(Frame.size()));
  // A Length of 6 with 4 frames gives at most 4, and a negative one gives 0, so loops up to this
  // count stay inside Frame.
  const int n = std::clamp(Length, 0, most);
  if (n != Length && !lengthReported_) {
    lengthReported_ = true;
    engine().log().Error("RankSortIns: Length " + std::to_string(Length) + " is more than its " + std::to_string(most) +
                         " frames; " + std::to_string(n) + " take part");
  }
  return n;
}

void RankSortIns::OnEnable() {
  if (auto* g = Gold.get()) g->SetActive(false);
  SwitchOff(Silber);
  SwitchOff(Other);
  RepeatNum = 0;
  crowned_ = false;
  const int n = Frames();
  // The places are noted before the sort, so that slot i keeps its position whichever frame ends
  // up in it.
  for (int i = 0; i < n; ++i) FramePos[i] = platform::Require(Frame[i], "a RankSortIns frame").transform().localPosition();
  for (int i = 0; i < n; ++i) {
    auto* text = Frame[i]->GetComponentInChildren<VSResultText>();
    Score[i] = platform::Require(text, "the VSResultText of a RankSortIns frame").Number;
  }
  // best first; equal scores never change places
  for (int i = 0; i < n; ++i)
    for (int k = i + 1; k < n; ++k)
      if (Score[i] < Score[k]) {
        std::swap(Score[i], Score[k]);
        std::swap(Frame[i], Frame[k]);
      }
  for (int i = 0; i < n; ++i) Frame[i]->transform().setLocalPosition(FramePos[i]);
  // Counts the frames level with the first, not the first itself: 9, 9, 7 gives 1, while 9, 7, 7
  // stops at once and gives 0.
  for (int i = 1; i < n && Score[i - 1] == Score[i]; ++i) ++RepeatNum;
  // With no frames this stays empty, and Update returns early.
  best_ = n > 0 ? platform::Ref<VSResultText>(Frame[0]->GetComponentInChildren<VSResultText>()) : platform::Ref<VSResultText>();
}

void RankSortIns::Update() {
  if (!best_ || !best_->CountFinish) return;
  int silvers = RepeatNum;
  if (RepeatNum > 0 && RepeatNum + 1 > static_cast<int>(Silber.size())) {
    // fewer silver marks than players at the top: those there are are shown
    silvers = static_cast<int>(Silber.size()) - 1;
    if (!silberReported_) {
      silberReported_ = true;
      engine().log().Error("RankSortIns: " + std::to_string(RepeatNum + 1) + " share the top but Silber holds " +
                           std::to_string(Silber.size()) + " marks");
    }
  }
  if (RepeatNum == 0) {
    if (auto* g = Gold.get()) g->SetActive(true);
  } else {
    // Inclusive, because RepeatNum leaves out the first of the tied players.
    for (int i = 0; i <= silvers; ++i)
      if (auto* s = Silber[static_cast<size_t>(i)].get()) s->SetActive(true);
  }
  if (crowned_) return;
  crowned_ = true;
  // The versus result has no best score to count: its keys and the back key count
  // from the crowning on.
  GameManager::Instance(engine())->PlayState = State::RESULT;
  auto& tr = engine().trace();
  if (tr.enabled()) {
    std::string order, scores;
    const int n = Frames();
    for (int i = 0; i < n; ++i) {
      if (i > 0) {
        order += ',';
        scores += ',';
      }
      order += Frame[i] ? Frame[i]->name() : std::string("?");
      scores += std::to_string(Score[i]);
    }
    tr.Event("rank", {{"order", order}, {"scores", scores}, {"crown", RepeatNum == 0 ? "gold" : "silver"},
                      {"crowned", RepeatNum == 0 ? 1 : silvers + 1}});
  }
}

}  // namespace game
