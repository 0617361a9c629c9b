#include "enemies/life_control.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/game_manager.h"

#include "platform/log.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace game {

namespace {

constexpr int kLastCross = 2;  // index of the third cross: showing it ends the game
constexpr int kEnded = 3;      // Num once the crosses have ended the game
// the swelling of the crosses at the end stops once the third is this wide
constexpr float kGrownScale = 2;
constexpr float kGrowthPerSecond = 1;

}  // namespace

void LifeControl::EndGame(End why) {
  // The game-over text removes itself once the result is up; a late bullet that hits
  // the poison enemy after that finds the game long over and has nothing to end.
  if (auto* end = Ent.get()) {
    if (auto gm = GameManager::Instance(engine())) gm->RecordEnd(why);
    end->Finish();
  } else if (endMissing_) {
    ReportNoEnd();
  }
}

void LifeControl::Awake() {
  Num = 0;
  for (auto& cross : Cross)
    if (auto* c = cross.get()) c->SetActive(false);
  if (auto* text = EndText.get()) Ent = text->GetComponent<GameEnd>();
  endMissing_ = !Ent;
  if (endMissing_) ReportNoEnd();
}

void LifeControl::ReportNoEnd() {
  engine().log().Error(EndText ? "LifeControl: EndText carries no GameOverText, the game cannot end"
                               : "LifeControl: no EndText, the game cannot end");
}

void LifeControl::Update() {
  if (Num < kEnded) return;
  auto* third = Cross[kLastCross].get();
  if (!third || third->transform().localScale().x >= kGrownScale) return;
  const float grow = kGrowthPerSecond * engine().time().deltaTime();
  for (auto& cross : Cross)
    if (auto* c = cross.get()) c->transform().setLocalScale(c->transform().localScale() + platform::Vec3{grow, grow, grow});
}

void LifeControl::CrossIns() {
  if (GameManager::Instance(engine())->Vs) return;
  // a call after the end shows the third cross again rather than reading past the array
  if (auto* c = Cross[std::min(Num, kLastCross)].get()) c->SetActive(true);

  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("miss", {{"crosses", std::min(Num, kLastCross) + 1}});

  if (Num >= kLastCross) {
    EndGame(End::ThirdMiss);
    // The count itself stops at the third cross; raising it past that after the end
    // lets the crosses swell in Update as the visible end of the game.
    Num = kEnded;
  } else {
    Num += 1;
  }
}

void LifeControl::Ded_Poizun() {
  EndGame(End::Poison);
  // after the end, which has just stopped every other effect
  AudioManager::Instance(engine())->PlaySE(AudioManager::SE_Ded);
}

void LifeControl::EndIns() {
  for (auto& cross : Cross)
    if (auto* c = cross.get()) c->SetActive(true);
  EndGame(End::ThirdMiss);
  // all three shown: the same swelling end as after the third miss
  Num = kEnded;
}

}  // namespace game
