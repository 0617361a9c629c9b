#include "flow/start_count.h"

#include "platform/time.h"
#include "platform/trace.h"

#include "core/game_manager.h"

namespace game {

void StartCount::Start() {
  auto gm = GameManager::Instance(engine());
  gm->PlayState = State::GAME;
  gm->NowGame = false;
  // The last game is over once this one begins: left to the title, it would keep the
  // pause and the demo's end test shut until this countdown ends. And every game
  // starts in the morning, as its background does.
  gm->GameFin = false;
  gm->EndReason = End::None;
  gm->TimeZone = 0;
  gm->TimeOfDaySteps = 0;
  for (size_t i = 0; i < StartText.size(); ++i) {
    Sprite[i] = StartText[i]->GetComponent<platform::SpriteRenderer>();
    StartText[i]->transform().setLocalScale({0, 0, 1});
    Alpha[i] = 1;
  }
  Num = 0;
  IsPlay = true;
  Fin = false;
  StartRoutine("CountDown", CountDown());
}

platform::Routine StartCount::CountDown() {
  // Pause holds every step twice over: IsPlay false, and frame time 0 with the clock stopped.
  co_await platform::Seconds{OPENING_WAIT};
  const platform::Vec3 grow{1, 1, 0};
  for (size_t i = 0; i < StartText.size(); ++i) {
    // the text is looked up again after every wait: it may be gone by then
    for (;;) {
      if (!IsPlay) {
        co_await platform::NextFrame{};
        continue;
      }
      platform::Transform& text = StartText[i]->transform();
      if (text.localScale().x >= FirstSize) break;
      text.setLocalScale(text.localScale() + grow * (Speed * engine().time().deltaTime()));
      co_await platform::NextFrame{};
    }
    for (;;) {
      if (!IsPlay) {
        co_await platform::NextFrame{};
        continue;
      }
      float dt = engine().time().deltaTime();
      Sprite[i]->color = platform::Color::White(Alpha[i]);
      Alpha[i] -= ColorSpeed * dt;
      if (Alpha[i] <= 0) {
        StartText[i]->SetActive(false);
        break;
      }
      // the first text fades where it stands; the second keeps growing as it goes
      if (i == 1) {
        platform::Transform& text = StartText[i]->transform();
        text.setLocalScale(text.localScale() + grow * (Speed * dt));
      }
      co_await platform::NextFrame{};
    }
    ColorSpeed *= SECOND_TEXT_PACE;
    Speed *= SECOND_TEXT_PACE;
  }
  Fin = true;
  auto gm = GameManager::Instance(engine());
  gm->NowGame = true;
  gm->GameFin = false;
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("game_start");
}

}  // namespace game
