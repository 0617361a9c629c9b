/*
 * Runs a title panel's pop and the language switch. Ondisplay and Exit only set the direction;
 * Update moves grown_ between 0 and 1, scales the frame from it and switches the object off once
 * it has shrunk.
 */
#include "menus/title_panels.h"

#include <algorithm>

#include "core/define.h"
#include "core/records.h"
#include "menus/transitions.h"
#include "platform/easing.h"
#include "platform/store.h"
#include "platform/system.h"
#include "platform/time.h"

namespace game {

void TitlePanel::Scale(float s) {
  if (Frame) Frame->transform().setLocalScale({s, s, 1});
}

void TitlePanel::Ondisplay() {
  // A panel still closing counts as displayed, so it cannot be reopened until it is gone.
  if (IsDisplay) return;
  IsDisplay = true;
  closing_ = false;
  grown_ = 0;
  Scale(POP_FROM);
  gameObject().SetActive(true);
}

void TitlePanel::Exit() {
  if (!IsDisplay) return;
  closing_ = true;
}

void TitlePanel::Update() {
  if (!IsDisplay) return;
  // Unscaled time keeps the panel moving when game time is stopped. A 0.016 s frame is a step of
  // 0.1.
  float step = engine().time().unscaledDeltaTime() / POP_TIME;
  grown_ = std::clamp(grown_ + (closing_ ? -step : step), 0.0f, 1.0f);
  // pops open past its size and settles; shuts straight
  Scale(closing_ ? POP_FROM + (1 - POP_FROM) * grown_
                 : POP_FROM + (1 - POP_FROM) * platform::Evaluate(platform::Ease::OutBack, grown_));
  if (closing_ && grown_ <= 0) {
    IsDisplay = false;
    closing_ = false;
    gameObject().SetActive(false);
  }
}

void ChangeLanguage(platform::Engine& engine) {
  if (TransitionRuns(engine)) return;
  const bool english = Define::IsEnglishLanguage(engine);
  engine.system().languageName = english ? "Japanese" : "English";
  engine.store().SetInt(records::LANGUAGE, english ? records::LANGUAGE_JAPANESE : records::LANGUAGE_ENGLISH);
  // every text of the title is made in the language of the moment: it is made again
  engine.ClassState<LanguageTurn>().justChanged = true;
  // Comes last, so the rebuilt title finds the new language and the flag already set.
  engine.LoadScene(Define::SCENE_TITLE);
}

}  // namespace game
