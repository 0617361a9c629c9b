// Rules that check themselves: a broken one stops a sanitizer build where it happened;
// a release build writes it once per engine and the caller takes its safe way out.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/world.h"

using namespace platform;
using testing_support::World;

namespace {

class Painter : public Behaviour {
  QB_BEHAVIOUR(Painter)
 public:
  void Update() override { engine().GuiFillScreen(Color::White()); }
};

// Its routine asks a scheduler to forget it while the routine is inside its step.
class SelfForgetting : public Behaviour {
  QB_BEHAVIOUR(SelfForgetting)
 public:
  Scheduler* scheduler = nullptr;
  bool resumed = false;
  Routine Body() {
    scheduler->Forget(*this);
    co_await NextFrame{};
    resumed = true;
  }
};

std::vector<std::string> PaintOutsideTheGuiPass() {
  World w;
  w.ExpectErrors("rule broken");
  w.engine.Build([&] { w.engine.CreateObject("Painter").AddComponent<Painter>(); });
  w.Step(3);
  return w.errors;
}

TEST(Rules, FillingTheScreenOutsideTheGuiPassIsWrittenOncePerEngine) {
  if constexpr (kAssertsAbort) {
    EXPECT_DEATH(PaintOutsideTheGuiPass(), "rule broken: inGui_");
  } else {
    // three frames of the same slip: one line, and again one in the next engine
    for (int engine = 0; engine < 2; ++engine) {
      const auto errors = PaintOutsideTheGuiPass();
      ASSERT_EQ(errors.size(), 1u) << "engine " << engine;
      EXPECT_EQ(errors[0].rfind("rule broken: inGui_ (engine.cpp:", 0), 0u) << errors[0];
    }
  }
}

TEST(Rules, ARoutineWhoseOwnerIsForgottenInsideItsStepIsKeptUntilTheStepEndsAndNeverResumed) {
  auto run = [] {
    World w;
    w.ExpectErrors("rule broken");
    SelfForgetting* b = nullptr;
    w.engine.Build([&] { b = &w.engine.CreateObject("Owner").AddComponent<SelfForgetting>(); });
    Scheduler scheduler(w.engine.time(), w.engine.log());
    b->scheduler = &scheduler;
    scheduler.Start(*b, "Body", b->Body());
    EXPECT_EQ(scheduler.count(), 0u) << "it left the order";
    EXPECT_FALSE(scheduler.Validate()) << "its frame is still held";
    w.Step();
    scheduler.Resume(false);
    scheduler.Resume(false);
    EXPECT_TRUE(scheduler.Validate()) << "the frame went once its step was over";
    EXPECT_FALSE(b->resumed);
    return w.errors;
  };
  if constexpr (kAssertsAbort) {
    EXPECT_DEATH(run(), "rule broken: !r->running");
  } else {
    const auto errors = run();
    ASSERT_GE(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("rule broken: !r->running (scheduler.cpp:", 0), 0u) << errors[0];
  }
}

TEST(Rules, RemovalsInsideATreeLeaveTheEnginesBookkeepingWhole) {
  // World checks Validate after every frame; a rule it breaks fails this test
  World w;
  Engine& e = w.engine;
  GameObject* parent = nullptr;
  e.Build([&] {
    parent = &e.CreateObject("Parent");
    for (int i = 0; i < 3; ++i) e.CreateObject("Child", parent).AddComponent<Painter>().setEnabled(false);
    Collider2D::Box(e.CreateObject("Box", parent), {1, 1});
  });
  w.Step(2);
  e.Destroy(*parent->children()[1]);
  e.Destroy(*parent->children()[0]->components().back());
  w.Step(2);
  EXPECT_TRUE(e.Validate());
  EXPECT_EQ(parent->children().size(), 3u);
}

TEST(Rules, AnErrorNobodyExpectedFailsTheTestWhoseWorldLoggedIt) {
  EXPECT_NONFATAL_FAILURE({ World w; w.engine.log().Error("a slip"); }, "a slip");
  EXPECT_NONFATAL_FAILURE(
      {
        World w;
        w.ExpectErrors("other");
        w.engine.log().Error("a slip");
      },
      "1 error(s) logged");
  World w;
  w.ExpectErrors("slip");
  w.engine.log().Error("a slip");
}

}  // namespace
