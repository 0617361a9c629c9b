#include "flow/time_counter.h"

#include "platform/time.h"

#include <algorithm>

#include "core/game_manager.h"
#include "flow/game_over_text.h"

namespace game {

namespace {
constexpr int kBase = 10;
}  // namespace

void TimeCounter::Start() {
  // hidden through the start countdown
  CountObj.at(ONES)->color = platform::Color::White(0);
  CountObj.at(TENS)->color = platform::Color::White(0);
}

void TimeCounter::Update() {
  auto gm = GameManager::Instance(engine());
  if (!gm->NowGame) return;
  if (!IsDis) {
    CountObj.at(ONES)->color = platform::Color::White(1);
    CountObj.at(TENS)->color = platform::Color::White(1);
    IsDis = true;
  }
  Timer -= engine().time().deltaTime();
  if (Timer <= 0) {
    gm->NowGame = false;
    gm->RecordEnd(End::Clock);
    Ent->Finish();
    engine().Destroy(gameObject());
  }
  // whole seconds, cut towards zero; the last frame may dip below 0 and shows 0
  int n = std::max(0, static_cast<int>(Timer));
  CountObj.at(ONES)->picture = NumberSp.at(static_cast<size_t>(n % kBase));
  if (n < kBase) {
    CountObj.at(TENS)->color = platform::Color::White(0);
    FirstNum->transform().setLocalPosition({0, 0, 0});
  } else {
    // Two digit pictures hold the clock to under 100 s. The "% kBase" is a guard, not
    // a feature: a longer clock (scene data) shows its last two digits, 123 s as "23",
    // instead of reading past the ten pictures.
    CountObj.at(TENS)->picture = NumberSp.at(static_cast<size_t>(n / kBase % kBase));
  }
}

}  // namespace game
