#pragma once
// The small panels over the title: the About page (the maker's-page button on a
// desktop) and the question before quitting (the back key on a desktop). Each pops
// open and shut on real time; while it stands, its dim takes every touch on the
// screen, the title's keys wait, and the back key closes it (see BackManager).
#include <functional>

#include "platform/behaviour.h"

namespace game {

class TitlePanel : public platform::Behaviour {
  QB_BEHAVIOUR(TitlePanel)
 public:
  // the part that pops (the dim stays still)
  platform::Ref<platform::GameObject> Frame;
  bool IsDisplay = false;  // open, opening or closing
  static constexpr float POP_TIME = 0.16f;
  static constexpr float POP_FROM = 0.7f;  // the frame's scale when it starts to open

  void Update() override;
  // opens it (nothing if it is up already)
  void Ondisplay();
  // shuts it; it stays IsDisplay until it has shrunk, so the key that closed it is
  // no key for the title
  void Exit();
  // it stands open: its own keys count
  bool Ready() const { return IsDisplay && !closing_ && grown_ >= 1; }

 private:
  void Scale(float s);
  float grown_ = 0;  // 0 shut .. 1 open
  bool closing_ = false;
};

// The language button: English or Japanese for every text at once (the title is
// built again in the new language) and kept in the records for the next start.
struct LanguageTurn {
  bool justChanged = false;  // the title being built again comes from the button
};
void ChangeLanguage(platform::Engine& engine);

}  // namespace game
