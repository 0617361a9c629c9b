#include "results/score_result.h"

#include "platform/log.h"
#include "platform/store.h"
#include "platform/time.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/number_text.h"
#include "core/records.h"
#include "flow/tank_time_count.h"
#include "shooting/point.h"

namespace game {

namespace {
// the count-up steps by a fifteenth of the target (twice a thirtieth)
constexpr int kStepDivisor = 30;
constexpr int kStepFactor = 2;

std::string BestKeyOf(platform::Engine& e) { return records::BestKey(GameManager::Instance(e)->PlayMode); }
}  // namespace

bool CountUpStep(int& shown, int target, float& counter, float dt) {
  bool finished = false;
  counter += dt;
  if (counter > kCountUpInterval) {
    if (shown < target) {
      // A step of at least 1 (a target under 30 would make it 0 and never land), and a
      // sum in 64 bits held to the int range: the largest best must not wrap.
      const int64_t step = std::max<int64_t>(1, static_cast<int64_t>(target / kStepDivisor) * kStepFactor);
      shown = static_cast<int>(std::min<int64_t>(int64_t{shown} + step, std::numeric_limits<int>::max()));
    } else {
      shown = target;
      finished = true;
    }
    counter = 0;
  }
  return finished;
}

void ScoreText::OnEnable() {
  Number = PointSc->Score;
  if (auto* mark = NewRecord.get()) mark->SetActive(false);
  auto& store = engine().store();
  std::string key = BestKeyOf(engine());
  HSDate = store.GetInt(key, 0);
  if (HSDate < Number) {
    HSDate = Number;
    store.SetInt(key, HSDate);
    // the mark is decoration: a scene without one still saves and sounds the new best
    if (auto* mark = NewRecord.get()) mark->SetActive(true);
    else engine().log().Error("ScoreText: no NewRecord mark to show");
    AudioManager::Instance(engine())->PlaySE(AudioManager::SE_NewRecode);
  }
  Finish = false;
}

void ScoreText::Start() {
  Finish = false;
  BeforNumber = 0;
  ScoreDis = gameObject().GetComponentRef<platform::UIText>();
}

void ScoreText::Update() {
  if (Finish) return;
  if (CountUpStep(BeforNumber, Number, TImeCounter, engine().time().deltaTime())) Finish = true;
  if (ScoreDis) WriteNumber(*ScoreDis, BeforNumber);
}

void BestScore::Start() {
  BeforNumber = 0;
  BestScoreText = gameObject().GetComponentRef<platform::UIText>();
  key_ = BestKeyOf(engine());
}

void BestScore::Update() {
  // read afresh each frame: the new best that ScoreText saved is the one counted to
  Number = engine().store().GetInt(key_, 0);
  if (CountUpStep(BeforNumber, Number, TImeCounter, engine().time().deltaTime())) ScoreUpFlg = false;
  if (BestScoreText) WriteNumber(*BestScoreText, BeforNumber);
  if (!ScoreUpFlg) {
    GameManager::Instance(engine())->PlayState = State::RESULT;
    engine().Destroy(*this);
  }
}

void DisTime::OnEnable() {
  Number = static_cast<int>(TmSc->TimeCount);
  const int digits[4] = {(Number % 60) % 10, (Number % 60) / 10, (Number / 60) % 10, Number / 600};
  for (size_t i = 0; i < Tx.size(); ++i)
    if (auto* t = Tx[i].get()) WriteNumber(*t, digits[i]);
}

}  // namespace game
