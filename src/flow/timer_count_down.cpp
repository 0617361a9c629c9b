/*
 * While play runs, each Update drains the gauge, moves on to the next number or, after number 1,
 * fades the finish picture in and starts Close, which ends play.
 */
#include "flow/timer_count_down.h"

#include "platform/time.h"

#include "core/number_text.h"

#include <cstdio>

#include "core/game_manager.h"

namespace game {

void TimerCountDown::OnEnable() {
  Main = Frame->GetComponent<platform::UIImage>();
  Fill = 1;
  NowTime = START_SECONDS;
  Alpha = 0;
  finImage_ = Fin->GetComponent<platform::UIImage>();
  finImage_->color = platform::Color::White(0);
  TimeCount = Timer->GetComponent<platform::UIText>();
  Display = false;
}

void TimerCountDown::Update() {
  if (GameManager::Instance(engine())->NowGame) {
    float dt = engine().time().deltaTime();
    if (Fill > 0) {
      Fill -= dt;
    } else if (NowTime > 1) {
      // The refill takes a frame of its own and drops any overshoot: at 0.25 s frames a number
      // lasts five frames, 1.25 s.
      Fill = 1;
      NowTime -= 1;
    } else {
      // the last second is over: fade the finish picture in, then close
      if (!Display) {
        Alpha += dt;
        finImage_->color = platform::Color::White(Alpha);
        Display = Alpha > 1;
      } else if (!closing_) {
        // Update keeps running through Close's wait, so this flag stops a second start.
        closing_ = true;
        StartRoutine("Close", Close());
      }
      Frame->SetActive(false);
    }
  }
  // shown_ starts at -1, so the first Update writes 30 even before play begins.
  if (NowTime != shown_) {
    WriteNumber(*TimeCount, NowTime);
    shown_ = NowTime;
  }
  Main->fillAmount = Fill;
}

platform::Routine TimerCountDown::Close() {
  co_await platform::Seconds{CLOSE_WAIT};
  finImage_->color = platform::Color::White(0);
  GameManager::Instance(engine())->NowGame = false;
  engine().Destroy(*this);
}

}  // namespace game
