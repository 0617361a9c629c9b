#include "flow/tank_time_count.h"

#include "platform/time.h"

#include <string>

#include "core/game_manager.h"
#include "core/number_text.h"

namespace game {

namespace {
constexpr float kStopAt = 6000;  // 100 minutes
constexpr int kSecondsPerMinute = 60;
constexpr int kBase = 10;
}  // namespace

void Tank_TimeCount::Start() {
  for (auto& text : MyText) text->text.assign(1, '0');
}

void Tank_TimeCount::Update() {
  if (!GameManager::Instance(engine())->NowGame) return;
  TimeCount += engine().time().deltaTime();
  if (TimeCount >= kStopAt) engine().Destroy(*this);
  int s = static_cast<int>(TimeCount);
  int seconds = s % kSecondsPerMinute;
  // ones of seconds, tens of seconds, ones of minutes, tens of minutes (10 at the stop)
  const int digits[4] = {seconds % kBase, seconds / kBase, s / kSecondsPerMinute % kBase,
                         s / (kSecondsPerMinute * kBase)};
  for (size_t i = 0; i < MyText.size(); ++i) WriteNumber(*MyText[i], digits[i]);
}

}  // namespace game
