// The engine's rules that the game leans on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "support/world.h"

using namespace platform;
using testing_support::World;

namespace {

// Adds its tag and the hook's name to a log that several recorders may share. Without a log it
// stays silent, which suits the tests that only count triggers or throw. The tests set log and tag
// after AddComponent and still see Awake, so Awake runs once the build function is done.
class Recorder : public Behaviour {
  QB_BEHAVIOUR(Recorder)
 public:
  std::vector<std::string>* log = nullptr;
  std::string tag;
  bool throwInUpdate = false;
  int triggers = 0;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Thrown before Note, so a failing Update leaves no entry in the log.
    if (throwInUpdate) throw std::runtime_error("boom");
    Note("Update");
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTriggerEnter2D(Collider2D&) override { ++triggers; }
  void Note(const char* hook) {
    if (log) log->push_back(tag + hook);
  }
};

class Target : public Behaviour {
  QB_BEHAVIOUR(Target)
 public:
  int calls = 0;
  void Poke() { ++calls; }
};

class Caller : public Behaviour {
  QB_BEHAVIOUR(Caller)
 public:
  Ref<Target> target;
  bool after = false;
  void Update() override {
    target->Poke();
    after = true;  // skipped when the call above throws
  }
};

class Waiter : public Behaviour {
  QB_BEHAVIOUR(Waiter)
 public:
  // Game time at each stage of Wait: one mark when it starts, a second after the one-second wait,
  // a third one frame later. The number of marks tells how far the routine has come.
  std::vector<double> marks;
  void Start() override { StartRoutine("Wait", Wait()); }
  Routine Wait() {
    marks.push_back(engine().time().time());
    co_await Seconds{1};
    marks.push_back(engine().time().time());
    co_await NextFrame{};
    marks.push_back(engine().time().time());
  }
};

class Lonely : public game::SingletonBehaviour<Lonely> {
  QB_BEHAVIOUR(Lonely)
};

// The value tells the copies apart: scene A gives its keeper 7 and scene B gives its own 9, so
// reading 7 after both loads shows that the first one stayed.
class Keeper : public game::SingletonBehaviour<Keeper> {
  QB_BEHAVIOUR(Keeper)
 public:
  int value = 0;
  void Awake() override { KeepFirstCopy(); }
};

}  // namespace

TEST(Engine, HooksRunInOrderAndClonesStartBeforeTheirFirstUpdate) {
  World w;
  std::vector<std::string> log;
  w.engine.RegisterScene("S", [&](Engine& e) {
    auto& r = e.CreateObject("a").AddComponent<Recorder>();
    r.log = &log;
    r.tag = "a.";
  });
  w.engine.LoadScene("S");
  w.Step();
  auto& clone = w.engine.Instantiate(Prefab("B", [&](GameObject& o) {
    auto& r = o.AddComponent<Recorder>();
    r.log = &log;
    r.tag = "b.";
  }));
  EXPECT_EQ(clone.name(), "B(Clone)");
  w.Step();
  // Only marks the clone: in the next step a.Update still comes before b.OnDisable and
  // b.OnDestroy, and b.Update is already left out.
  w.engine.Destroy(clone);
  w.Step();
  // a clone made between frames starts with the others before Update; a removed one gets no more Updates
  std::vector<std::string> want = {"a.Awake",  "a.OnEnable", "a.Start",  "a.Update",    "b.Awake",    "b.OnEnable",
                                   "b.Start",  "a.Update",   "b.Update", "a.Update",    "b.OnDisable", "b.OnDestroy"};
  EXPECT_EQ(log, want);
}

TEST(Engine, ReferencesGoEmptyAndACallThroughOneEndsOnlyThatHandler) {
  World w;
  w.ExpectErrors();
  Caller* caller = nullptr;
  Target* target = nullptr;
  Recorder* next = nullptr;
  std::vector<std::string> log;
  w.engine.Build([&] {
    target = &w.engine.CreateObject("t").AddComponent<Target>();
    caller = &w.engine.CreateObject("c").AddComponent<Caller>();
    caller->target = Ref<Target>(target);
    // Made after the caller, so its Update comes later in the same walk and shows whether the
    // caller's error cut that walk short.
    next = &w.engine.CreateObject("n").AddComponent<Recorder>();
    next->log = &log;
  });
  // A second handle, apart from the caller's. After the removal the test asks this one and no
  // longer touches the raw target pointer, which then points at nothing.
  Ref<Target> watch(target);
  w.Step();
  EXPECT_EQ(target->calls, 1);
  w.engine.Destroy(target->gameObject());
  EXPECT_TRUE(watch) << "removal waits for the end of the frame";
  w.Step();
  EXPECT_FALSE(watch);
  // The first frame's successful call left this true, and earlier frames filled the log. Both are
  // reset so that the checks below speak of the next frame alone.
  caller->after = false;
  log.clear();
  w.Step();
  EXPECT_FALSE(caller->after);
  EXPECT_TRUE(w.ErrorsHave("Caller.Update"));
  EXPECT_EQ(log, std::vector<std::string>{"Update"}) << "the next behaviour still ran";
}

// Require turns a missing target into the same logged, handler-ending error as an
// empty Ref, and says what was missing; a component handle empties with its object.
TEST(Engine, RequireNamesWhatIsMissingAndComponentHandlesGoEmpty) {
  World w;
  w.ExpectErrors();
  GameObject* o = nullptr;
  w.engine.Build([&] {
    o = &w.engine.CreateObject("Holder");
    o->AddComponent<Target>();
  });
  Ref<Target> held = o->GetComponentRef<Target>();
  EXPECT_EQ(held.get(), o->GetComponent<Target>());
  EXPECT_EQ(&o->RequireComponent<Target>(), held.get());
  EXPECT_EQ(&Require(held, "the target"), held.get());
  // Asking for a handle to a component that is not there gives an empty one; only the Require
  // forms turn that into an error.
  EXPECT_FALSE(o->GetComponentRef<Caller>());
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  Ref<Target> empty;
  Target* none = nullptr;
  for (const Case& c : {Case{[&] { o->RequireComponent<Caller>(); }, "Holder has no Caller"},
                        Case{[&] { Require(none, "the EndText"); }, "missing the EndText"},
                        Case{[&] { Require(empty, "the UFO"); }, "missing the UFO"}}) {
    w.errors.clear();
    // Runs the call the way a hook is run: what it throws ends the call and comes out as one
    // logged error, so the loop goes on to the next case.
    w.engine.Guard("Test", "Update", c.call);
    ASSERT_EQ(w.errors.size(), 1u) << c.message;
    // Searched for inside the line, because the message need not be all that is logged.
    EXPECT_NE(w.errors[0].find(c.message), std::string::npos) << w.errors[0];
  }
  w.engine.Destroy(*o);
  w.Step();
  EXPECT_FALSE(held);
}

// Adds brothers and sisters when switched on: the parent's child list grows (and
// moves in memory) while the activation walks it.
class Sibling : public Behaviour {
  QB_BEHAVIOUR(Sibling)
 public:
  std::vector<std::string>* log = nullptr;
  int more = 0;
  void OnEnable() override {
    log->push_back(gameObject().name() + ".OnEnable");
    // The new siblings keep more at 0, so they make none of their own and the growth ends.
    // Counting down gives each a different name, from "a+20" to "a+1", which the test needs to
    // spot one that was switched on twice.
    for (; more > 0; --more) {
      engine().Build([&] {
        auto& o = engine().CreateObject(gameObject().name() + "+" + std::to_string(more), gameObject().parent());
        // The log is set before this build ends, because OnEnable writes through it without asking
        // whether it is there.
        o.AddComponent<Sibling>().log = log;
      });
    }
  }
};

TEST(Engine, ActivationSurvivesHooksThatAddChildrenToTheSameParent) {
  World w;
  std::vector<std::string> log;
  GameObject* parent = nullptr;
  w.engine.Build([&] {
    parent = &w.engine.CreateObject("p");
    // Switched off while building, so no OnEnable runs yet and the whole walk happens in the
    // SetActive call below.
    parent->SetActive(false);
    for (const char* name : {"a", "b"}) {
      auto& s = w.engine.CreateObject(name, parent).AddComponent<Sibling>();
      s.log = &log;
      s.more = 20;  // enough to make the list move
    }
  });
  parent->SetActive(true);
  // Two children that each make twenty: 2 + 2 * 20 = 42.
  ASSERT_EQ(parent->children().size(), 42u);
  // every child on exactly once: the two first, each followed by the ones it made
  EXPECT_EQ(log.size(), 42u);
  EXPECT_EQ(log[0], "a.OnEnable");
  // Entry 0 is a, entries 1 to 20 are the siblings it made, so b comes at 21.
  EXPECT_EQ(log[21], "b.OnEnable");
  std::sort(log.begin(), log.end());
  // Sorting puts equal names side by side; unique then returns the end only if there were none.
  EXPECT_EQ(std::unique(log.begin(), log.end()), log.end());
  // and off again: each one disabled once, nothing walked twice
  parent->SetActive(false);
  for (auto* c : parent->children()) EXPECT_FALSE(c->activeInHierarchy());
}

TEST(Engine, AThrowingHookIsLoggedAndTheGameGoesOn) {
  World w;
  w.ExpectErrors();
  Recorder* r = nullptr;
  w.engine.Build([&] { r = &w.engine.CreateObject("x").AddComponent<Recorder>(); });
  r->throwInUpdate = true;
  w.Step(3);
  // One error for each of the three frames: a behaviour that throws is not switched off and gets
  // its next Update as usual.
  EXPECT_EQ(w.errors.size(), 3u);
  EXPECT_NE(w.errors[0].find("boom"), std::string::npos);
}

TEST(Engine, RoutinesWaitGameSecondsAndStandStillWhilePaused) {
  World w;
  Waiter* waiter = nullptr;
  w.engine.Build([&] { waiter = &w.engine.CreateObject("w").AddComponent<Waiter>(); });
  w.Step();  // Start runs the routine up to its first wait
  ASSERT_EQ(waiter->marks.size(), 1u);
  w.StepSeconds(0.5);
  // Half of the second is used up here. The five seconds that follow count for nothing at scale 0,
  // so after another 0.45 the wait stands at 0.95 and must still hold.
  w.engine.time().setTimeScale(0);
  w.StepSeconds(5);
  EXPECT_EQ(waiter->marks.size(), 1u) << "a paused clock holds the wait";
  w.engine.time().setTimeScale(1);
  w.StepSeconds(0.45);
  EXPECT_EQ(waiter->marks.size(), 1u);
  // The missing 0.05 seconds take about three frames of 1/60. The limit of ten keeps a routine
  // that never wakes from hanging the test.
  for (int i = 0; i < 10 && waiter->marks.size() < 2; ++i) w.Step();
  ASSERT_EQ(waiter->marks.size(), 2u);
  // A wait can end only on a frame, so it may overshoot the second by up to one frame, never by
  // more.
  EXPECT_NEAR(waiter->marks[1] - waiter->marks[0], 1.0, 1.0 / 60 + 1e-6);
  w.Step();
  EXPECT_EQ(waiter->marks.size(), 3u);
}

// Counts the frames a fade takes: each step of the routine is one frame.
class FrameStepper : public Behaviour {
  QB_BEHAVIOUR(FrameStepper)
 public:
  // Names the one hook that may start the fade. Every hook calls Begin with its own name, and
  // Begin ignores those that do not match.
  enum class From { Awake, Start, Update, Contact, Touch } from = From::Start;
  const long* frame = nullptr;
  std::vector<long> steps;  // the frame of each step
  void Awake() override { Begin(From::Awake); }
  void Start() override { Begin(From::Start); }
  void Update() override { Begin(From::Update); }
  void OnTriggerEnter2D(Collider2D&) override { Begin(From::Contact); }
  void OnTouchDown() override { Begin(From::Touch); }
  void Begin(From hook) {
    // Update comes again in every frame, so without the running check it would start the fade anew
    // while one is under way.
    if (hook == from && !IsRoutineRunning("Fade")) StartRoutine("Fade", Fade());
  }
  Routine Fade() {
    // Three waits and the entry after the loop make four steps, which is the count the test asks
    // for.
    for (int i = 0; i < 3; ++i) {
      steps.push_back(*frame);
      co_await NextFrame{};
    }
    steps.push_back(*frame);
    // Awake has already run by now, so no later hook matches and the four steps stay four.
    from = From::Awake;  // once is enough
  }
};

// A one-frame wait resumes in the next frame's routine step wherever the routine was
// started: a fade begun in Update or a contact takes one step per frame from its first.
TEST(Engine, AOneFrameWaitAlwaysResumesInTheNextFrame) {
  using From = FrameStepper::From;
  for (From from : {From::Awake, From::Start, From::Update, From::Contact, From::Touch}) {
    World w;
    long frame = 0;
    // The number goes up only when a frame is over, so every hook and routine step within one
    // frame reads the same value.
    w.engine.AddFrameEndListener([&] { ++frame; });
    FrameStepper* s = nullptr;
    // built by a scene load, so that even Awake runs inside a frame
    w.engine.RegisterScene("S", [&](Engine& e) {
      auto& o = e.CreateObject("fader");
      Collider2D::Box(o, {1, 1});
      s = &o.AddComponent<FrameStepper>();
      s->frame = &frame;
      s->from = from;
      // The fader's box runs from -0.5 to 0.5 in x and this one from 0.3 to 1.3. They overlap
      // between 0.3 and 0.5, while the touch at -0.4 meets the fader alone.
      auto& other = e.CreateObject("other");
      other.transform().setLocalPosition({0.8f, 0, 0});  // overlaps, but not where the touch lands
      Collider2D::Box(other, {1, 1});
      // Without gravity the body stays where it was put, so the overlap that starts the contact
      // case is there from the beginning.
      other.AddComponent<Rigidbody2D>().setGravityScale(0);
    });
    w.engine.LoadScene("S");
    w.Step();
    if (from == From::Touch) {
      // Queued after the first step, when the scene has been loaded and the fader's collider
      // exists to be touched.
      w.engine.input().Queue({InputEvent::Kind::Down, 1, w.engine.WorldToScreen({-0.4f, 0}), {}});
      w.Step();
    }
    w.Step(5);
    ASSERT_EQ(s->steps.size(), 4u) << static_cast<int>(from);
    // Each step must lie exactly one frame after the one before: a fade begun in frame 2 has to
    // read 2, 3, 4, 5. A routine resumed within its starting frame would show 2 twice.
    for (size_t i = 1; i < s->steps.size(); ++i)
      EXPECT_EQ(s->steps[i], s->steps[0] + static_cast<long>(i)) << "started from hook " << static_cast<int>(from);
  }
}

TEST(Engine, SwitchingAnObjectOffEndsItsRoutines) {
  World w;
  Waiter* waiter = nullptr;
  w.engine.Build([&] { waiter = &w.engine.CreateObject("w").AddComponent<Waiter>(); });
  w.Step();
  EXPECT_TRUE(waiter->IsRoutineRunning("Wait"));
  waiter->gameObject().SetActive(false);
  EXPECT_FALSE(waiter->IsRoutineRunning("Wait"));
  waiter->gameObject().SetActive(true);
  // Twice as long as the wait. The single mark shows both that the old routine did not wake up
  // again and that switching the object on did not run Start a second time.
  w.StepSeconds(2);
  EXPECT_EQ(waiter->marks.size(), 1u);
}

// Notes each step of its routines in one shared log; a frame-local guard counts the
// coroutine frames that were let go.
class Ticker : public Behaviour {
  QB_BEHAVIOUR(Ticker)
 public:
  std::vector<std::string>* log = nullptr;
  int* freed = nullptr;
  // Lives inside the coroutine's frame, so its destructor runs when that frame is destroyed. Tick
  // loops for ever and never returns, so with no exception the count rises only when a frame is
  // dropped from outside.
  struct Guard {
    int* freed;
    ~Guard() { ++*freed; }
  };
  // The name is taken by value so that the coroutine's frame owns it. A reference to the caller's
  // temporary string would be dangling after the first wait.
  Routine Tick(std::string name) {
    Guard g{freed};
    for (;;) {
      log->push_back(name);
      co_await NextFrame{};
    }
  }
};

// Routines resume in the order they were started, whichever behaviour owns them, and
// a removed behaviour takes its routines' frames with it at once.
TEST(Engine, RoutinesKeepTheirStartOrderAndGoWithTheirBehaviour) {
  World w;
  std::vector<std::string> log;
  int freed = 0;
  Ticker *a = nullptr, *b = nullptr;
  w.engine.Build([&] {
    a = &w.engine.CreateObject("a").AddComponent<Ticker>();
    b = &w.engine.CreateObject("b").AddComponent<Ticker>();
  });
  // Both pointers must be set before a routine starts: Tick hands freed to its guard and writes to
  // the log without checking either.
  for (Ticker* t : {a, b}) {
    t->log = &log;
    t->freed = &freed;
  }
  // Started in turn a, b, a on purpose: resuming behaviour by behaviour would give a1, a2, b1 and
  // fail the check below.
  a->StartRoutine("a1", a->Tick("a1"));
  b->StartRoutine("b1", b->Tick("b1"));
  a->StartRoutine("a2", a->Tick("a2"));
  // Drops what the routines wrote while they were being started, so the log holds one frame's
  // resumes only.
  log.clear();
  w.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2"}));
  a->StopRoutine("a1");
  w.Step();
  EXPECT_EQ(freed, 1) << "a stopped routine's frame goes at the end of the walk";
  w.engine.Destroy(b->gameObject());
  w.Step();
  // Two and not three: a1 was stopped, b1 went with b, and a2 is still waiting in its frame.
  EXPECT_EQ(freed, 2) << "the removed behaviour's frame went with it";
  log.clear();
  w.Step();
  EXPECT_EQ(log, std::vector<std::string>{"a2"});
  EXPECT_TRUE(a->IsRoutineRunning("a2"));
  EXPECT_FALSE(a->IsRoutineRunning("a1"));
}

TEST(Engine, SceneLoadsTakeEffectNextFrameAndSurvivorsStay) {
  World w;
  w.engine.RegisterScene("A", [](Engine& e) {
    e.CreateObject("local");
    auto& k = e.CreateObject("keeper").AddComponent<Keeper>();
    k.value = 7;
  });
  w.engine.RegisterScene("B", [](Engine& e) {
    e.CreateObject("other");
    // By the time this copy wakes, the keeper from scene A is there already, so KeepFirstCopy lets
    // the older one stand and the 9 is never seen.
    e.CreateObject("keeper").AddComponent<Keeper>().value = 9;
  });
  w.engine.LoadScene("A");
  w.Step();
  auto first = Keeper::Instance(w.engine);
  // Only asks for the scene. The objects of A can still be found until the next step carries out
  // the change.
  w.engine.LoadScene("B");
  EXPECT_NE(w.engine.Find("local"), nullptr) << "not before the next frame";
  w.Step();
  EXPECT_EQ(w.engine.Find("local"), nullptr);
  EXPECT_NE(w.engine.Find("other"), nullptr);
  auto kept = Keeper::Instance(w.engine);
  EXPECT_EQ(kept.get(), first.get());
  EXPECT_EQ(kept->value, 7) << "the first copy wins";
  EXPECT_EQ(w.engine.sceneName(), "B");
  EXPECT_TRUE(w.TraceHas(R"("event":"scene","name":"B")"));
}

TEST(Engine, SingletonLookupLogsEachMissAndFindsALaterInstance) {
  World w;
  w.ExpectErrors();
  EXPECT_FALSE(Lonely::Instance(w.engine));
  // Asked twice because a miss must not be remembered: each lookup searches again and logs again,
  // which also lets the instance built below be found.
  EXPECT_FALSE(Lonely::Instance(w.engine));
  ASSERT_EQ(w.errors.size(), 2u);
  EXPECT_EQ(w.errors[0], "Lonelyis nothing");
  w.engine.Build([&] { w.engine.CreateObject("l").AddComponent<Lonely>(); });
  EXPECT_TRUE(Lonely::Instance(w.engine));
  // Still the two from before: a lookup that succeeds logs nothing.
  EXPECT_EQ(w.errors.size(), 2u);
}

TEST(Engine, TriggersEnterOncePerContactAndDisabledCollidersTakeNoPart) {
  World w;
  Recorder *a = nullptr, *b = nullptr, *c = nullptr;
  Collider2D* cCollider = nullptr;
  w.engine.Build([&] {
    auto& ao = w.engine.CreateObject("a");
    Collider2D::Box(ao, {1, 1});
    // The only body of the three. Box a spans -0.5 to 0.5, b overlaps it from 0 to 0.5 and c from
    // -0.5 to 0, so without the switch below a would count two contacts.
    ao.AddComponent<Rigidbody2D>().setGravityScale(0);
    a = &ao.AddComponent<Recorder>();
    auto& bo = w.engine.CreateObject("b");
    bo.transform().setLocalPosition({0.5f, 0, 0});
    Collider2D::Box(bo, {1, 1});
    b = &bo.AddComponent<Recorder>();
    auto& co = w.engine.CreateObject("c");
    co.transform().setLocalPosition({-0.5f, 0, 0});
    cCollider = &Collider2D::Box(co, {1, 1});
    c = &co.AddComponent<Recorder>();
  });
  cCollider->setEnabled(false);
  w.StepSeconds(0.5);
  // Half a second is many frames of the same overlap, yet it counts once, on both sides of the
  // contact.
  EXPECT_EQ(a->triggers, 1);
  EXPECT_EQ(b->triggers, 1);
  EXPECT_EQ(c->triggers, 0);
  // leaving and coming back is a new contact
  b->transform().setLocalPosition({5, 0, 0});
  // These steps with b far away let the contact end. Moved straight from 0.5 to 0.2, it would
  // never have left and the count would stay at 1.
  w.StepSeconds(0.1);
  b->transform().setLocalPosition({0.2f, 0, 0});
  w.StepSeconds(0.1);
  EXPECT_EQ(b->triggers, 2);
}

TEST(Engine, PointQueryFindsTheTopMostEnabledCollider) {
  World w;
  GameObject *front = nullptr, *back = nullptr;
  w.engine.Build([&] {
    back = &w.engine.CreateObject("back");
    back->transform().setLocalPosition({0, 0, 5});
    Collider2D::Box(*back, {2, 2});
    front = &w.engine.CreateObject("front");
    front->transform().setLocalPosition({0, 0, 1});
    Collider2D::Circle(*front, 0.5f);
  });
  // Brings the colliders up to the objects' positions without running a frame, so the queries
  // below see what was just built.
  w.engine.physics().Sync();
  // (0.1, 0.1) lies in both shapes and the smaller z wins. (0.9, 0.9) is about 1.27 from the
  // centre, outside the circle of 0.5 but inside the box, which reaches 1 each way.
  EXPECT_EQ(&w.engine.physics().OverlapPoint({0.1f, 0.1f})->gameObject(), front);
  EXPECT_EQ(&w.engine.physics().OverlapPoint({0.9f, 0.9f})->gameObject(), back);
  // No second Sync follows: a disabled collider is left out of the very next query.
  front->GetComponent<Collider2D>()->setEnabled(false);
  EXPECT_EQ(&w.engine.physics().OverlapPoint({0.1f, 0.1f})->gameObject(), back);
  EXPECT_EQ(w.engine.physics().OverlapPoint({3, 3}), nullptr);
}

class Toucher : public Behaviour {
  QB_BEHAVIOUR(Toucher)
 public:
  int downs = 0, ups = 0;
  void OnTouchDown() override { ++downs; }
  void OnTouchUp() override { ++ups; }
};

// A touch area and a full-screen trigger at the same depth: the touch lands on the
// area whichever was built first, because touches ask for the touch layer only.
TEST(Engine, TouchesLandOnTheTouchLayerWhateverTheBuildOrder) {
  // Each category is one bit, so the touch mask can pick out the area and leave out the trigger
  // that covers the same point.
  constexpr uint16_t kTrigger = 1 << 3, kTouchArea = 1 << 4;
  for (bool areaFirst : {true, false}) {
    World w;
    w.engine.SetTouchLayers(kTouchArea);
    Toucher *area = nullptr, *screen = nullptr;
    // The two builders are lambdas so that the loop can swap their order without changing anything
    // else.
    auto makeArea = [&] {
      auto& o = w.engine.CreateObject("area");
      Collider2D::Box(o, {2, 2}).category = kTouchArea;
      area = &o.AddComponent<Toucher>();
    };
    auto makeScreen = [&] {
      auto& o = w.engine.CreateObject("screen");
      Collider2D::Box(o, {20, 11.25f}).category = kTrigger;
      screen = &o.AddComponent<Toucher>();
    };
    w.engine.Build([&] {
      if (areaFirst) makeArea();
      makeScreen();
      if (!areaFirst) makeArea();
    });
    w.Step();
    Vec2 centre = w.engine.WorldToScreen({0, 0});
    w.engine.input().Queue({InputEvent::Kind::Down, 1, centre, {}});
    w.engine.input().Queue({InputEvent::Kind::Up, 1, centre, {}});
    // Two frames, because a Down and an Up queued together are spread out: the touch begins in the
    // first and ends in the second.
    w.Step(2);
    EXPECT_EQ(area->downs, 1) << (areaFirst ? "area built first" : "area built last");
    EXPECT_EQ(area->ups, 1);
    EXPECT_EQ(screen->downs, 0);
    // outside the area the trigger is still not touchable
    w.engine.input().Queue({InputEvent::Kind::Down, 2, w.engine.WorldToScreen({8, 4}), {}});
    w.Step();
    EXPECT_EQ(screen->downs, 0);
  }
}

// Which button a touch presses: inside its image (or its own hit area), scaled with
// its object; of overlapping ones the one drawn last; a button with no area at all
// cannot be pressed.
TEST(Engine, ButtonsAreHitInsideTheirAreaAndTheTopMostWins) {
  World w;
  auto& e = w.engine;
  std::vector<std::string> clicks;
  // An image width of 0 means no image, and a hit size left at its default means no area of its
  // own. The click handler copies only the name pointer, which is enough because the names are
  // string literals.
  auto button = [&](GameObject& parent, const char* name, Vec2 at, Vec2 image, Vec2 hit = {}) -> GameObject& {
    auto& o = e.CreateObject(name, &parent);
    o.transform().setLocalPosition({at.x, at.y, 0});
    if (image.x > 0) o.AddComponent<UIImage>(nullptr, image);
    auto& b = o.AddComponent<UIButton>();
    b.hitSize = hit;
    b.onClick = [&clicks, name] { clicks.push_back(name); };
    return o;
  };
  e.Build([&] {
    auto& low = e.CreateObject("low");
    low.AddComponent<UILayer>().sortOrder = 0;
    auto& wide = button(low, "wide", {0, 0}, {300, 80});
    button(wide, "inner", {100, 0}, {60, 60});                  // drawn after its parent
    // Drawn at twice its size, the image is 200 wide, so it reaches 100 from its centre at -400:
    // the tap at 95 lands and the one at 105 misses.
    button(low, "scaled", {-400, 200}, {100, 100}).transform().setLocalScale({2, 2, 1});
    button(low, "bare", {400, -200}, {});                       // no image, no hit area
    button(low, "sized", {400, 200}, {}, {120, 40});            // no image, its own area
    auto& high = e.CreateObject("high");
    high.AddComponent<UILayer>().sortOrder = 5;
    button(high, "over", {-100, 0}, {80, 80});                  // a higher layer over "wide"
  });
  w.Step();
  // reference screen: origin top-left, so UI (x, y) is at (667 + x, 375 - y)
  auto at = [](float x, float y) { return Vec2{667 + x, 375 - y}; };
  // The image of "wide" reaches 150 sideways and 40 up, so 145 hits while 155 and a height of 45
  // miss. "sized" reaches 60 by 20 around (400, 200): 455 is inside, a height of 225 is not.
  // "over" and "inner" both lie within "wide" and win there.
  const struct {
    Vec2 where;
    const char* want;  // nullptr: nothing clicked
  } cases[] = {
      {at(0, 0), "wide"},      {at(145, 0), "wide"},     {at(155, 0), nullptr},  {at(0, 45), nullptr},
      {at(100, 0), "inner"},   {at(-100, 0), "over"},    {at(-400 + 95, 200), "scaled"},
      {at(-400 + 105, 200), nullptr}, {at(400, -200), nullptr}, {at(455, 200), "sized"}, {at(400, 225), nullptr},
  };
  int id = 1;
  for (auto& c : cases) {
    clicks.clear();
    e.input().Queue({InputEvent::Kind::Down, id, c.where, {}});
    e.input().Queue({InputEvent::Kind::Up, id, c.where, {}});
    // A fresh id for each tap, so none can be taken for the continuation of the one before.
    ++id;
    w.Step(2);
    std::vector<std::string> want;
    if (c.want) want.push_back(c.want);
    EXPECT_EQ(clicks, want) << "at " << c.where.x << "," << c.where.y;
  }
}

// A panel that catches touches covers what lies under it: buttons of lower layers,
// buttons drawn before it in its own layer and colliders in the world; buttons drawn
// after it (on it) still act, and a panel shrunk to nothing covers nothing.
TEST(Engine, APanelThatCatchesTouchesCoversButtonsAndTheWorldUnderIt) {
  World w;
  auto& e = w.engine;
  std::vector<std::string> clicks;
  Toucher* world = nullptr;
  GameObject* panelObj = nullptr;
  auto button = [&](GameObject& parent, const char* name, Vec2 at) -> GameObject& {
    auto& o = e.CreateObject(name, &parent);
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.AddComponent<UIImage>(nullptr, Vec2{80, 80});
    o.AddComponent<UIButton>().onClick = [&clicks, name] { clicks.push_back(name); };
    return o;
  };
  e.Build([&] {
    auto& thing = e.CreateObject("thing");
    // As large as the one used for the full-screen trigger above, so a touch that no button or
    // panel takes reaches it at each of the points tried.
    Collider2D::Box(thing, {20, 11.25f});
    world = &thing.AddComponent<Toucher>();
    auto& low = e.CreateObject("low");
    low.AddComponent<UILayer>().sortOrder = 0;
    button(low, "under", {-200, 0});
    auto& high = e.CreateObject("high");
    high.AddComponent<UILayer>().sortOrder = 5;
    button(high, "before", {200, 0});  // its layer's, but drawn before the panel
    auto& panel = e.CreateObject("panel", &high);
    panel.AddComponent<UIImage>(nullptr, Vec2{800, 400}).catchesTouches = true;
    panelObj = &panel;
    button(panel, "on", {0, 100});
  });
  w.Step();
  auto at = [](float x, float y) { return Vec2{667 + x, 375 - y}; };
  // The panel reaches 400 sideways and 200 up at full scale. That covers "under", "before" and the
  // centre, while 500 lies beside it. At scale 0 its child "on" shrinks with it, and 300 is clear
  // of "before", which ends at 240.
  const struct {
    Vec2 where;
    float panelScale;
    const char* click;  // nullptr: none
    int worldDowns;
  } cases[] = {
      {at(-200, 0), 1, nullptr, 0}, {at(200, 0), 1, nullptr, 0}, {at(0, 0), 1, nullptr, 0},
      {at(0, 100), 1, "on", 0},     {at(500, 0), 1, nullptr, 1},  // beside the panel: the world
      {at(-200, 0), 0, "under", 0}, {at(0, 0), 0, nullptr, 1},    // shrunk to nothing, even its centre
      {at(300, 0), 0, nullptr, 1},
  };
  int id = 1;
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.where.x << "," << c.where.y << " scale " << c.panelScale);
    // Set for every case, because the scale left by the case before would otherwise carry over.
    panelObj->transform().setLocalScale({c.panelScale, c.panelScale, 1});
    clicks.clear();
    // The counter runs on through all cases, so only the difference belongs to this tap.
    int downs = world->downs;
    e.input().Queue({InputEvent::Kind::Down, id, c.where, {}});
    e.input().Queue({InputEvent::Kind::Up, id, c.where, {}});
    ++id;
    w.Step(2);
    std::vector<std::string> want;
    if (c.click) want.push_back(c.click);
    EXPECT_EQ(clicks, want);
    EXPECT_EQ(world->downs - downs, c.worldDowns);
    EXPECT_EQ(e.TouchedCollider(c.where) != nullptr, c.worldDowns == 1) << "behaviours that route their own touches agree";
  }
}

// A collider turns with its object: a long box turned upright is found above its
// centre and no longer beside it, and meets what stands on its turned axis.
TEST(Engine, CollidersFollowTheirObjectsTurn) {
  World w;
  GameObject* bar = nullptr;
  Recorder* above = nullptr;
  w.engine.Build([&] {
    bar = &w.engine.CreateObject("bar");
    // Lying flat it reaches 2 sideways and 0.1 up, so it holds (1.5, 0) and stays clear of the
    // circle at height 1.5. Turned by 90 degrees the two reaches change places: that point falls
    // outside and the circle is met.
    Collider2D::Box(*bar, {4, 0.2f});
    bar->AddComponent<Rigidbody2D>().setGravityScale(0);
    auto& o = w.engine.CreateObject("above");
    o.transform().setLocalPosition({0, 1.5f, 0});
    Collider2D::Circle(o, 0.1f);
    above = &o.AddComponent<Recorder>();
  });
  auto& physics = w.engine.physics();
  physics.Sync();
  EXPECT_EQ(physics.OverlapPoint({1.5f, 0}), bar->GetComponent<Collider2D>());
  w.StepSeconds(0.1);
  EXPECT_EQ(above->triggers, 0);
  bar->transform().setLocalEulerAngles({0, 0, 90});
  physics.Sync();
  EXPECT_EQ(physics.OverlapPoint({1.5f, 0}), nullptr);
  // The circle spans heights 1.4 to 1.6, so at 1.2 only the turned bar can answer.
  EXPECT_EQ(&physics.OverlapPoint({0, 1.2f})->gameObject(), bar);
  w.StepSeconds(0.1);
  EXPECT_EQ(above->triggers, 1);
}

TEST(Engine, GravityScaleMakesABodyFall) {
  World w;
  Rigidbody2D* body = nullptr;
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("f");
    Collider2D::Box(o, {1, 1});
    body = &o.AddComponent<Rigidbody2D>();
    body->setGravityScale(0);
  });
  w.StepSeconds(1);
  // A full second at scale 0 must not move the body at all, so the fall measured below comes from
  // the new scale alone.
  EXPECT_FLOAT_EQ(body->transform().position().y, 0);
  body->setGravityScale(1);
  w.StepSeconds(1);
  // From rest a steady pull g covers about g / 2 in one second, so this asks for a pull of a
  // little over 7 units and leaves room for the stepping.
  EXPECT_LT(body->transform().position().y, -3.5f);
}

TEST(Easing, CurvesStartAtZeroAndEndAtOne) {
  // Walks the curves by number, so it relies on Linear being the first and InOutBounce the last of
  // them; one added after InOutBounce would not be tried.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    Ease ease = static_cast<Ease>(e);
    // The tolerance leaves room for exponential curves, whose plain formula ends 2^-10, about
    // 0.00098, away from the exact value.
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-3) << e;
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-3) << e;
  }
  // the bounce lands by t = 1/2.75 and settles from above 0.75
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-5);
  // Halfway the power is -10 * 0.5 = -5, which gives 1 - 1/32 = 0.96875.
  EXPECT_NEAR(Evaluate(Ease::OutExpo, 0.5f), 1 - std::pow(2.0f, -5.0f), 1e-6);
}

TEST(Tweens, MoveToTheEndValueAndCallBackOnce) {
  World w;
  GameObject* o = nullptr;
  w.engine.Build([&] { o = &w.engine.CreateObject("t"); });
  int done = 0;
  w.engine.tweens().MoveY(*o, 4, 0.5f, Ease::OutBounce, {.onComplete = [&] { ++done; }});
  w.StepSeconds(0.25);
  EXPECT_GT(o->transform().position().y, 0);
  // 0.25 + 0.3 passes the half-second length, so the tween has to stop on the end value itself and
  // not run past it.
  w.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(o->transform().position().y, 4);
  EXPECT_EQ(done, 1);
  // A finished tween leaves the list, so its callback cannot be called by a later frame.
  EXPECT_EQ(w.engine.tweens().count(), 0u);
}

class StoreFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name together keep tests that run at the same time out of each
    // other's files.
    dir = std::filesystem::temp_directory_path() / ("quilbery-store-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Also done before the test: a run that broke off never reached TearDown, and its process
    // number can come round again.
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(StoreFiles, ValuesRoundTripThroughTheFileWrittenAtTheEndOfTheFrame) {
  {
    // This engine lives in a scope of its own and is gone before the second one opens the folder,
    // so the values read there can come only from the file.
    Engine e(EngineOptions{1, dir.string()});
    e.store().SetInt("NomalBest", 1500);
    e.store().SetFloat("BGM_VOLUME_KEY", 0);
    // Setting a value changes memory only; the frame below is what writes it out.
    EXPECT_FALSE(std::filesystem::exists(dir / Store::kFileName));
    e.Frame(1.0 / 60);
    EXPECT_TRUE(std::filesystem::exists(dir / Store::kFileName));
    EXPECT_FALSE(std::filesystem::exists(dir / "records.json.tmp"));
  }
  Engine again(EngineOptions{1, dir.string()});
  EXPECT_EQ(again.store().GetInt("NomalBest"), 1500);
  // The stored 0 has to win over the default of 1. A store that took 0 for "not set" would turn
  // the music back on.
  EXPECT_EQ(again.store().GetFloat("BGM_VOLUME_KEY", 1), 0.0f);
  EXPECT_EQ(again.store().GetInt("HardBest"), 0);
  // Never stored, so the caller's own default comes back; the int above falls back to 0.
  EXPECT_EQ(again.store().GetFloat("SE_VOLUME_KEY", 1), 1.0f);
}

TEST_F(StoreFiles, ACorruptFileIsKeptAsideAndReported) {
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / Store::kFileName) << "{\"ints\": {\"NomalBest\": 12"; }
  World w;
  Store s;
  Log log;
  std::vector<std::string> errors;
  // The store reports to this log and not to the World's, so the expected error is caught here and
  // does not fail the test through World.
  log.AddListener([&](LogLevel, std::string_view t) { errors.emplace_back(t); });
  s.Open(dir.string(), &log);
  EXPECT_EQ(s.GetInt("NomalBest"), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(dir / "records.json.corrupt"));
  // The broken file has been moved out of the way, not copied, so the flush below starts a new one
  // and cannot overwrite what was kept.
  EXPECT_FALSE(std::filesystem::exists(dir / Store::kFileName));
  s.SetInt("NomalBest", 200);
  // No engine frame runs in this test, so the write has to be asked for.
  EXPECT_TRUE(s.Flush());
  Store back;
  back.Open(dir.string(), nullptr);
  EXPECT_EQ(back.GetInt("NomalBest"), 200);
}

TEST(Input, ATapThatEndsBeforeTheNextFrameStillBegins) {
  Input in;
  in.Queue({InputEvent::Kind::Down, 3, {10, 20}, {}});
  in.Queue({InputEvent::Kind::Up, 3, {}, {}});
  // Both events are waiting by now, but the frame shows only the beginning. The Up is held for the
  // next frame, and the touch disappears in the one after that.
  in.BeginFrame();
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  in.BeginFrame();
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_TRUE(in.touches().empty());
}

TEST(Random, RangesIncludeBothEnds) {
  // A fixed seed, so a failure can be repeated.
  Random r(3);
  bool lo = false, hi = false;
  for (int i = 0; i < 2000; ++i) {
    // With whole numbers the upper end belongs to the range. If it did not, 2 would never come up
    // and hi would stay false after 2000 draws.
    int v = r.Range(1, 2);
    ASSERT_TRUE(v == 1 || v == 2);
    lo |= v == 1;
    hi |= v == 2;
    float f = r.Range(-1.5f, 3.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 3.5f);
  }
  EXPECT_TRUE(lo && hi);
}

TEST(Engine, AColliderThatChangesScaleKeepsItsContacts) {
  World w;
  Recorder* a = nullptr;
  GameObject* b = nullptr;
  w.engine.Build([&] {
    auto& ao = w.engine.CreateObject("a");
    Collider2D::Box(ao, {4, 4});
    a = &ao.AddComponent<Recorder>();
    b = &w.engine.CreateObject("b");
    Collider2D::Box(*b, {1, 1});
    b->AddComponent<Rigidbody2D>().setGravityScale(0);
  });
  w.StepSeconds(0.1);
  ASSERT_EQ(a->triggers, 1);
  for (int i = 0; i < 30; ++i) {
    // Thirty steps of 0.95 leave about 0.21 of the size, all of it well inside the larger box. If
    // a change of scale rebuilt the contact, the trigger count would climb with each step.
    b->transform().setLocalScale(b->transform().localScale() * 0.95f);
    w.Step();
  }
  EXPECT_EQ(a->triggers, 1) << "shrinking inside the area is still the same contact";
  // and the shape really shrank: a point near its old edge is outside it now
  w.engine.physics().Sync();
  // The old box reached 0.5 from its centre and the shrunk one reaches about 0.11, so at 0.45 only
  // a is left to find.
  EXPECT_EQ(w.engine.physics().OverlapPoint({0.45f, 0.45f})->gameObject().name(), "a");
}
