/*
 * Marks a fish number as collected on its first hit and puts up a notice for it. Catch writes the
 * mark and starts Hide, which later switches the notice off; FoundFish counts the same marks. The
 * mark is written before the notice is checked, so a scene without one still collects.
 */
#include "shooting/new_fish.h"

#include "platform/store.h"
#include "platform/trace.h"

#include "core/define.h"
#include "core/game_manager.h"
#include "core/records.h"
#include "core/texts.h"

namespace game {

void NewFish::Start() {
  if (Notice) Notice->SetActive(false);
}

void NewFish::Catch(int number) {
  if (number <= 0) return;
  auto& e = engine();
  if (GameManager::Instance(e)->DemoRunning) return;
  auto& store = e.store();
  const std::string key = records::FishKey(number);
  if (store.GetInt(key, 0) == COLLECTED) return;
  // saved at the end of this frame, joined with what another running copy saved
  store.SetInt(key, COLLECTED);
  auto& tr = e.trace();
  if (tr.enabled()) tr.Event("new_fish", {{"number", number}});
  if (!Notice || !NoticeText) return;
  const bool en = Define::IsEnglishLanguage(e);
  std::string name;
  for (const Name& n : Names)
    if (n.number == number) name = en ? n.en : n.ja;
  const std::string word = TextOf(TextId::NewFish, en);
  NoticeText->text = name.empty() ? word : word + "  " + name;
  Notice->SetActive(true);
  // A second new fish may come while the notice is up; stopping the earlier Hide gives it its full
  // ShowSeconds.
  StopRoutine("Hide");
  StartRoutine("Hide", Hide());
}

platform::Routine NewFish::Hide() {
  co_await platform::Seconds{ShowSeconds};
  Notice->SetActive(false);
}

int FoundFish(platform::Engine& engine) {
  int found = 0;
  for (int n = 1; n < BOOK_FISH; ++n) found += engine.store().GetInt(records::FishKey(n), 0) == NewFish::COLLECTED;
  found += engine.store().GetInt(records::FishKey(NewFish::GOLDEN), 0) == NewFish::COLLECTED;
  return found;
}

}  // namespace game
