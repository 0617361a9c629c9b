/*
 * Checks that a component's hooks run as Awake, OnEnable, Start, Update when a scene is loaded and
 * one frame is run, with a probe appending each hook's name to a log.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"

using namespace platform;

namespace {
class Probe : public Behaviour {
  QB_BEHAVIOUR(Probe)
 public:
  std::vector<std::string>* log = nullptr;
  void Awake() override { log->push_back("Awake"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void Start() override { log->push_back("Start"); }
  void Update() override { log->push_back("Update"); }
};
}  // namespace

TEST(EngineLifecycle, HooksRunInOrder) {
  Engine e;
  std::vector<std::string> log;
  e.RegisterScene("S", [&](Engine& en) {
    auto& o = en.CreateObject("o");
    // The log is set after AddComponent returns, so Awake must not run inside that call, where the
    // pointer would still be null.
    o.AddComponent<Probe>().log = &log;
  });
  e.LoadScene("S");
  e.Frame(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
}
