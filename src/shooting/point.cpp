#include "shooting/point.h"

#include <algorithm>
#include <climits>

#include "core/game_manager.h"
#include "enemies/camel_ins.h"
#include "shooting/number_sprite.h"

#include "platform/trace.h"

namespace game {

namespace {
constexpr long long kPointsPerTimeOfDay = 5000;
constexpr int kLastTimeOfDay = 3;  // after night comes morning again
}  // namespace

void Point::ScoreUp(int Up) {
  // summed wide so that a huge gain saturates instead of wrapping round
  long long sum = static_cast<long long>(Score) + Up;
  Score = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("score", {{"object", gameObject().name()}, {"score", Score}, {"gain", Up}});
  if (Player > 0 && tr.enabled()) tr.Event("vs_score", {{"player", Player}, {"score", Score}});

  if (!NumSp) return;
  NumSp->Number = Score;
  NumSp->ten = Score - NumSp->DisNumber;  // count from what is shown now

  auto gm = GameManager::Instance(engine());
  if (gm->VsMode) return;  // versus scenes keep their time of day
  // at most one change per gain: one that passes two thresholds leaves the second
  // to the next gain
  if (Score >= (ChangeNum + 1) * kPointsPerTimeOfDay) {
    CamelInsSc->Ins();
    BGSc->Change();
    ChangeNum += 1;
    gm->TimeOfDaySteps = ChangeNum;
    type = type + 1 > kLastTimeOfDay ? 0 : type + 1;
    gm->TimeZone = type;
    if (tr.enabled()) tr.Event("time_of_day", {{"object", gameObject().name()}, {"zone", type}});
  }
}

}  // namespace game
