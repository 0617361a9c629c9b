/*
 * Turns a score into up to three marks and reveals them in order. Enabling hides the marks, stores
 * the count in ShowNum and starts Rankpush, which handles one mark at a time: tweens move and
 * shrink it while the routine steps the fade, and the end of the fade lets the next mark begin.
 */
#include "results/rank_ins.h"

#include "audio/audio_manager.h"
#include "core/sound_names.h"
#include "platform/easing.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "shooting/point.h"

namespace game {

int RankIns::MarksFor(int score) {
  // 12000 reaches 5000 and 10000 but not 15000, so it earns 2; a score equal to a threshold
  // counts.
  int marks = 0;
  for (int least : THRESHOLDS)
    if (score >= least) ++marks;
  return marks;
}

void RankIns::OnEnable() {
  for (auto& mark : Rank)
    if (auto* m = mark.get()) m->SetActive(false);
  ShowNum = MarksFor(platform::Require(PointSc, "the RankIns's PointSc").Score);
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("rank", {{"marks", ShowNum}});
  if (ShowNum == 0) return;
  StartRoutine("Rankpush", Rankpush());
}

platform::Routine RankIns::Rankpush() {
  for (int i = 0; i < ShowNum; ++i) {
    platform::GameObject& mark = platform::Require(Rank[static_cast<size_t>(i)], "a RankIns mark");
    mark.SetActive(true);
    mark.transform().setLocalScale({StartSize, StartSize, StartSize});
    // Read before the shift, since the move tween needs the resting height as its target.
    const platform::Vec3 at = mark.transform().localPosition();
    mark.transform().setLocalPosition({at.x, at.y - DROP, at.z});
    // z keeps StartSize: only x and y settle
    auto& tweens = engine().tweens();
    platform::TweenOptions local;
    local.space = platform::TweenSpace::Local;
    tweens.Scale(mark, {1, 1}, SETTLE_TIME, platform::Ease::InCubic, local);
    tweens.MoveY(mark, at.y, SETTLE_TIME, platform::Ease::InQuint, local);

    // the first step runs in this frame: the fade takes about a third of a second
    auto* image = mark.GetComponent<platform::UIImage>();
    // Also paces the routine when the mark has no UIImage.
    float a = 0;
    while (a < 1) {
      a += FADE_PACE * engine().time().deltaTime();
      if (image) image->color = platform::Color::White(a);
      co_await platform::NextFrame{};
    }
    if (auto* burst = RankPa[static_cast<size_t>(i)].get()) burst->Play();
    mark.transform().setLocalScale({1, 1, 1});
    AudioManager::Instance(engine())->PlaySE(sound::RANK3);
  }
}

}  // namespace game
