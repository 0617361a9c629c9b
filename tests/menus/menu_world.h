#pragma once
// The shipped scenes, driven by touches on named objects and by keys: the menus' tests' world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_content.h"
#include "core/game_manager.h"
#include "menus/fade_manager.h"
#include "menus/menu_focus.h"
#include "support/world.h"

namespace menus_testing {

using namespace platform;

struct MenuWorld : testing_support::World {
  explicit MenuWorld(const char* scene = "TitleScene", const char* language = "English") {
    engine.system().languageName = language;
    content::RegisterGame(engine, {});
    engine.LoadScene(scene);
    Step();
  }
  void Key(const char* name) {
    engine.input().Queue({InputEvent::Kind::Key, 0, {}, name});
    Step();
  }
  // a press of the south button on a controller plugged in for it
  void South(int controller = 9) {
    auto& in = engine.input();
    if (in.ControllerOfPlayer(0) != controller) in.AddController(controller);
    in.Queue({InputEvent::Kind::Button, controller, {}, {}, ControllerButton::South});
    Step();
  }
  // the trace from `from` on, without frame numbers and times: what happened, in order
  std::vector<std::string> EventsSince(size_t from) const {
    std::vector<std::string> out;
    for (auto& line : testing_support::TraceLines(trace.substr(from))) {
      line.erase("frame");
      line.erase("t");
      out.push_back(line.dump());
    }
    return out;
  }
  // which item of the named menu's focus is marked
  int Marked(const char* menu) {
    auto* focus = engine.Find(menu)->GetComponent<game::MenuFocus>();
    int marked = -1, shown = 0;
    for (size_t i = 0; i < focus->Items.size(); ++i)
      if (auto* m = focus->Items[i]->FindChild(game::MenuFocus::FOCUS_MARK); m && m->activeSelf()) {
        marked = static_cast<int>(i);
        ++shown;
      }
    EXPECT_LE(shown, 1) << "one mark at most";
    return marked;
  }
  game::GameManager& gm() { return *game::GameManager::Instance(engine); }
  game::FadeManager& fade() { return *game::FadeManager::Instance(engine); }
  size_t Count(const std::string& event) const { return TraceEvents(event).size(); }
  size_t Touches() const {
    size_t n = 0;
    for (auto& e : TraceEvents("sound"))
      if (e["name"] == "touch") ++n;
    return n;
  }
  // into play: the countdown over
  void StartPlaying() {
    StepSeconds(3.5);
    ASSERT_TRUE(gm().NowGame);
  }
};


}  // namespace menus_testing
