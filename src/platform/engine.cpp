/*
 * Owns the scenes, objects, components and services of a running game and drives them one frame at
 * a time. Frame moves the clock, applies a waiting scene load, then runs hooks, physics, touches,
 * routines, tweens and drawing in a fixed order. Creation and removal both come in two steps:
 * objects made inside a build wait in pendingAwake_ for the outermost EndBuild, and Destroy only
 * marks, leaving the work to RemovePending at the end of the frame. Walks over behaviours go by
 * index and skip null gaps, so the list may grow or lose entries while hooks run.
 */
#include "platform/engine.h"

#include <algorithm>
#include <atomic>

#include "platform/animator.h"
#include "platform/null/null_audio.h"
#include "platform/particles.h"
#include "platform/tween.h"

namespace platform {

size_t Engine::NextClassSlot() {
  // only hands out indices; the values themselves live in each engine
  static std::atomic<size_t> next{0};
  // Atomic, so two threads asking at once get different slots; the first caller gets 0.
  return next++;
}

// the services the engine holds by value (made here; the engine and its friends
// reach them through the engine's references)
struct EngineParts {
  // Members are made in the order declared below, so clock and log exist before the scheduler
  // takes them. The engine passed in is itself still under construction: touches may keep the
  // reference but must not use it yet. The two generators start from different seeds, so draws
  // from one leave the other's sequence alone; seed 1 gives cosmetic 7936.
  EngineParts(Engine& engine, uint64_t seed)
      : random(seed), cosmetic(seed * 7919 + 17), scheduler{clock, log}, touches{engine} {}
  FrameClock clock;
  Random random, cosmetic;
  Log log;
  // Has to stay below log: it is then destroyed first and cannot outlive the log it names.
  RuleLogScope ruleLog{log};  // rules broken on this thread are written to this engine's log
  Trace trace;
  Store store;
  Input input;
  Assets assets;
  SystemInfo system;
  Scheduler scheduler;
  CameraList cameras;
  View view;
  TouchRouter touches;
  std::vector<TriggerContact> contacts;
};

// Members initialise in the order the class declares them, not in the order listed here. options_
// must come before parts_, which reads the seed from it after the move, and parts_ before the
// references bound into it.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      parts_(std::make_unique<EngineParts>(*this, options_.seed)),
      clock_(parts_->clock),
      random_(parts_->random),
      cosmetic_(parts_->cosmetic),
      log_(parts_->log),
      trace_(parts_->trace),
      store_(parts_->store),
      input_(parts_->input),
      assets_(parts_->assets),
      system_(parts_->system),
      scheduler_(parts_->scheduler),
      cameras_(parts_->cameras),
      view_(parts_->view),
      touches_(parts_->touches),
      contacts_(parts_->contacts),
      tweens_(std::make_unique<Tweens>()),
      physics_(std::make_unique<PhysicsWorld>()),
      audio_(std::make_unique<NullAudio>(&clock_)) {
  // Hands over addresses, not values, so Frame only has to update the two fields.
  trace_.SetClock(&frameNo_, &traceTime_);
  store_.OnWrite([this](const std::string& key, double value, bool isInt) {
    if (!trace_.enabled()) return;
    Trace::Fields f;
    f["key"] = key;
    // The value arrives as a double whatever its kind; a whole number is turned back into an
    // integer instead of going through Round.
    if (isInt) f["value"] = static_cast<long long>(value);
    else f["value"] = Trace::Round(value);
    trace_.Event("record", f);
  });
  log_.AddListener([this](LogLevel level, std::string_view text) {
    if (!trace_.enabled()) return;
    trace_.Event("log", {{"level", level == LogLevel::Error ? "error" : "info"}, {"text", text}});
  });
  // after the log's own listener, so what the store finds wrong reaches the trace
  store_.Open(options_.dataDir, &log_);
}

Engine::~Engine() {
  // hooks of a dying engine do not run; just let everything go in order: the
  // physics world first, while the colliders it points at still exist
  scheduler_.Clear();
  // Routines are cleared before this, while the behaviours that own them still exist.
  physics_.reset();
  // Components leave all objects before the first object is freed, so a component's destructor
  // does not meet an owner that is already gone.
  for (auto& o : objects_) o->components_.clear();
  objects_.clear();
  for (auto& c : clips_) audio_->Release(*c);
}

void Engine::SetTouchLayers(uint16_t layers) { touches_.SetLayers(layers); }

Collider2D* Engine::TouchedCollider(Vec2 reference) { return touches_.ColliderAt(reference, layers_); }

Behaviour* Engine::AsBehaviour(Component* c) const { return c->As<Behaviour>(); }

// Finds or makes the record kept for a component's dynamic type. The records sit behind
// unique_ptr, so a reference returned earlier stays good when classes_ grows.
const ComponentClass& Engine::ClassOf(const Component& c) {
  const std::type_info& type = typeid(c);
  // by address first: one type's record is one object in a program
  for (auto& [t, rec] : classes_)
    if (t == &type) return *rec;
  // The same type can have more than one type_info object, for instance across shared libraries,
  // so a miss by address is checked again by equality.
  for (auto& [t, rec] : classes_)
    if (*t == type) return *rec;
  classes_.emplace_back(&type, std::make_unique<ComponentClass>());
  return *classes_.back().second;
}

// Builds the list of components that pass the test by walking objects in creation order and
// components in the order attached, which is the order AddLive keeps up afterwards.
const Engine::LiveList& Engine::StartLive(std::size_t slot, bool (*test)(const Component&)) const {
  // Growing to reach this slot leaves null entries for slots without a list, hence the null checks
  // wherever live_ is walked.
  if (slot >= live_.size()) live_.resize(slot + 1);
  auto l = std::make_unique<LiveList>();
  l->slot = slot;
  l->test = test;
  for (auto& o : objects_)
    for (auto& c : o->components_)
      if (c->class_->IsSlot(slot, test, *c)) l->items.push_back(c.get());
  // made in the middle of a removal (a hook that looks), it may hold what is going
  l->stale = true;
  live_[slot] = std::move(l);
  return *live_[slot];
}

void Engine::AddLive(GameObject& o, Component& c) {
  for (auto& l : live_) {
    if (!l || !c.class_->IsSlot(l->slot, l->test, c)) continue;
    // after every component of this object and of those made before it
    auto& v = l->items;
    // Walks back from the end past components of younger objects. With entries from objects 1, 2
    // and 4, a component added to object 2 lands just before those of 4; one on the newest object
    // stops at once.
    auto at = v.end();
    while (at != v.begin() && (*(at - 1))->object_->id() > o.id()) --at;
    v.insert(at, &c);
  }
}

// Only marks the lists, so that removing many objects costs one sweep per list in DropLeavingLive
// rather than one search per component.
void Engine::MarkLiveLeaving(Component& c) {
  for (auto& l : live_)
    if (l && c.class_->IsSlot(l->slot, l->test, c)) l->stale = true;
}

// Must run before the doomed objects are erased, because it reads the mark through each
// component's owner.
void Engine::DropLeavingLive() {
  for (auto& l : live_) {
    if (!l || !l->stale) continue;
    auto& v = l->items;
    v.erase(std::remove_if(v.begin(), v.end(), [](Component* c) { return c->object_->destroyPending_; }), v.end());
    l->stale = false;
  }
}

void Engine::ReleasePicture(Picture picture) {
  if (!picture) return;
  // The renderer has to forget the picture first, while the asset can still be looked up by its
  // handle.
  if (const PictureAsset* p = assets_.Find(picture); p && renderer_) renderer_->Forget(*p);
  assets_.Release(picture);
}

void Engine::RebuildTextures() {
  if (!renderer_) return;
  renderer_->OutputResized();
  // The next Draw then begins with a collecting pass and makes the pictures it needs together.
  collectNextDraw_ = true;
}

// The old backend lets go of the clips before it is destroyed, and the new one prepares those
// already loaded. The backend passed in must not be null, since audio_ is used without a check.
void Engine::SetAudioBackend(std::unique_ptr<AudioBackend> a) {
  for (auto& c : clips_) audio_->Release(*c);
  audio_ = std::move(a);
  for (auto& c : clips_) audio_->Prepare(*c);
}

// The returned pointer stays good as more clips are added, because clips_ holds each one behind
// its own unique_ptr.
const AudioClip* Engine::AddClip(AudioClip clip) {
  clips_.push_back(std::make_unique<AudioClip>(std::move(clip)));
  audio_->Prepare(*clips_.back());
  return clips_.back().get();
}

// Fills in a clip that AddClip has already listed, matched by address. Prepare is called a second
// time for the same clip, so a backend has to accept that. For a clip that is not listed nothing
// happens and the samples are dropped.
void Engine::CompleteClip(const AudioClip* clip, std::vector<float> samples, std::unique_ptr<ClipSound> sound,
                          std::size_t takeFrames) {
  for (auto& c : clips_) {
    if (c.get() != clip) continue;
    c->samples = std::move(samples);
    c->sound = std::move(sound);
    c->frames = takeFrames;
    c->pending = false;
    audio_->Prepare(*c);
    return;
  }
}

// When two clips share a name, the one added first is returned.
const AudioClip* Engine::FindClip(std::string_view name) const {
  for (auto& c : clips_)
    if (c->name == name) return c.get();
  return nullptr;
}

void Engine::ReportFailure(const char* who, const char* hook, const char* what) {
  log_.Error(std::string(who) + "." + hook + ": " + what);
}

// ---- scenes ---------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder build) {
  // A name registered again gets its builder replaced in place, so names stay unique and
  // ApplySceneLoad can stop at the first match.
  for (auto& s : scenes_)
    if (s.first == name) {
      s.second = std::move(build);
      return;
    }
  scenes_.emplace_back(std::move(name), std::move(build));
}

bool Engine::HasScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s.first == name) return true;
  return false;
}

// Only notes the name; the next Frame does the load. A second call before then replaces the first,
// while an unknown name is logged and leaves a waiting load as it was.
void Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    log_.Error("no scene named " + std::string(name));
    return;
  }
  pendingScene_ = std::string(name);
}

void Engine::ApplySceneLoad() {
  std::string name = std::move(*pendingScene_);
  // Cleared before any hook or builder runs, so a LoadScene called by one of them is kept for the
  // next frame.
  pendingScene_.reset();
  // the old scene goes now, survivors stay
  std::vector<GameObject*> doomed;
  // Only roots are tested for persistence, since DontDestroyOnLoad marks the root; a whole tree
  // stays or goes together.
  for (auto& o : objects_)
    if (!o->parent() && !o->persistent_) CollectSubtree(*o, doomed);
  // The marks are all set before the first hook runs, so Find called from an OnDestroy does not
  // return another object that is leaving.
  for (auto* o : doomed) o->destroyPending_ = true;
  for (auto* o : doomed) RemoveObjectNow(*o);
  DropLeavingLive();
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyPending_; }),
                 objects_.end());
  CompactBehaviours();
  touches_.Clear();
  cameras_.ForgetMain();
  collectNextDraw_ = true;
  sceneName_ = name;
  if (trace_.enabled()) trace_.Event("scene", {{"name", name}});
  for (auto& s : scenes_)
    if (s.first == name) {
      // The scene is one build: its Awake hooks wait until the builder has finished, so they can
      // find objects made after their own. Guard keeps an exception in the builder from skipping
      // EndBuild.
      BeginBuild();
      Guard("scene", name.c_str(), [&] { s.second(*this); });
      EndBuild();
      break;
    }
}

// ---- objects --------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  // Ids rise with creation, and AddLive depends on that for its order.
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++));
  GameObject& o = *objects_.back();
  // The parent is set inside the build, before activation is judged. Outside any other build,
  // EndBuild awakens the still bare object at once if it is active, and behaviours attached later
  // get their Awake from ComponentAdded.
  BeginBuild();
  pendingAwake_.push_back(&o);
  if (parent) o.SetParent(parent);
  EndBuild();
  return o;
}

GameObject& Engine::Instantiate(const Prefab& prefab, std::optional<Vec3> position, std::optional<Vec3> rotation,
                                GameObject* parent) {
  // Thrown before BeginBuild, so the build count needs no undoing.
  if (!prefab) throw EmptyReference("clone of an empty template");
  BeginBuild();
  GameObject& o = CreateObject(prefab.name() + "(Clone)", parent);
  try {
    prefab.Build(o);
  } catch (...) {
    // The count must come down on this path too, or later objects would wait for their Awake
    // without end.
    EndBuild();
    throw;
  }
  // Placed before the closing EndBuild, so Awake sees the final position and rotation, as does the
  // trace event below.
  if (position) o.transform().setPosition(*position);
  if (rotation) o.transform().setEulerAngles(*rotation);
  if (trace_.enabled()) {
    Vec3 p = o.transform().position();
    trace_.Event("clone", {{"name", o.name()}, {"x", Trace::Round(p.x)}, {"y", Trace::Round(p.y)}});
  }
  EndBuild();
  return o;
}

// Only the outermost call goes past the first line. The count is already 0 when hooks run, so a
// clone made inside an Awake is awakened, if active, before its own Instantiate returns.
void Engine::EndBuild() {
  if (--building_ > 0) return;
  // Awake and OnEnable for everything made during the build, in creation order;
  // those hooks may clone more, which lands in a fresh list
  while (!pendingAwake_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingAwake_);
    // Inactive objects drop off the list here; ObjectActivationChanged awakens them when they are
    // first switched on.
    for (auto* o : batch)
      if (o->activeInHierarchy() && !o->destroyPending()) Awaken(*o);
  }
}

// Awake and OnEnable alternate: the first behaviour gets both before the second gets its Awake. An
// Awake therefore cannot count on later components of the same object being ready.
void Engine::Awaken(GameObject& o) {
  o.awoken_ = true;
  // the component list can grow while its hooks run
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Behaviour* b = AsBehaviour(o.components_[i].get());
    // Tested anew at each turn, because an earlier hook may have switched the object off or
    // destroyed this component.
    if (!b || b->destroyPending() || !o.activeInHierarchy()) continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      Guard(b->className(), "Awake", [&] { b->Awake(); });
    }
    if (b->enabled() && !b->destroyPending() && o.activeInHierarchy()) Enable(*b);
  }
}

void Engine::Enable(Behaviour& b) {
  Guard(b.className(), "OnEnable", [&] { b.OnEnable(); });
}

void Engine::Disable(Behaviour& b) {
  Guard(b.className(), "OnDisable", [&] { b.OnDisable(); });
}

void Engine::ComponentAdded(GameObject& o, Component& c) {
  // listed before its hooks run: a list made by one of them finds it on the object
  AddLive(o, c);
  if (auto* b = AsBehaviour(&c)) {
    // The index lets ForgetBehaviour find the entry without a search; the list itself is in
    // creation order, which is the order of Start and Update.
    b->registryIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    // added to a live object outside a build: created at once
    if (building_ == 0 && o.awoken_ && o.activeInHierarchy()) {
      b->awoken_ = true;
      Guard(b->className(), "Awake", [&] { b->Awake(); });
      if (b->enabled() && !b->destroyPending() && o.activeInHierarchy()) Enable(*b);
    }
  }
  // Only marks the object; the physics world catches up in Sync, before the next step.
  if (c.As<Collider2D>() || c.As<Rigidbody2D>()) physics_->MarkDirty(&o);
}

void Engine::ObjectActivationChanged(GameObject& o, bool nowActive) {
  physics_->MarkDirty(&o);
  if (nowActive) {
    if (building_ > 0) {
      // CreateObject lists a new object already; the search avoids a second entry, which would
      // awaken it twice.
      if (!o.awoken_ && std::find(pendingAwake_.begin(), pendingAwake_.end(), &o) == pendingAwake_.end())
        pendingAwake_.push_back(&o);
      return;
    }
    if (!o.awoken_) {
      // Awaken runs OnEnable as well, so the loop below is only for objects awakened before.
      Awaken(o);
      return;
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Behaviour* b = AsBehaviour(o.components_[i].get());
      if (!b || b->destroyPending() || !b->enabled()) continue;
      // A behaviour can still lack its Awake on an awakened object, for example when an earlier
      // hook switched the object off partway through Awaken.
      if (!b->awoken_) {
        b->awoken_ = true;
        Guard(b->className(), "Awake", [&] { b->Awake(); });
      }
      if (o.activeInHierarchy() && b->enabled()) Enable(*b);
    }
  } else {
    // An object that was not awakened had no OnEnable, so it gets no OnDisable.
    if (!o.awoken_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Behaviour* b = AsBehaviour(o.components_[i].get());
      if (!b || !b->awoken_ || b->destroyPending()) continue;
      // switching an object off ends its behaviours' routines (marked only: the
      // routine walk may be under way)
      scheduler_.Stop(*b, {}, true);
      if (b->enabled()) Disable(*b);
    }
  }
}

void Engine::BehaviourEnabledChanged(Behaviour& b, bool on) {
  // Before Awake or on an inactive object no hook runs; the enabled flag is read later, when the
  // object is awakened or switched on.
  if (!b.awoken_ || !b.gameObject().activeInHierarchy() || b.destroyPending()) return;
  if (on) Enable(b);
  else Disable(b);
}

// Marks the whole subtree at once, so searches and drawing skip it from here on, but frees
// nothing: callers may go on using their pointers until the end of the frame. A second call does
// nothing.
void Engine::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  std::vector<GameObject*> sub;
  CollectSubtree(object, sub);
  for (auto* o : sub) o->destroyPending_ = true;
  pendingRemoval_.push_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  pendingComponentRemoval_.push_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // The mark goes on the root because a scene load looks nowhere else; asking it for a child keeps
  // the child's whole tree.
  GameObject* root = &object;
  while (root->parent()) root = root->parent();
  root->persistent_ = true;
}

// Returns the oldest match; an inactive object is not found.
GameObject* Engine::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy() && !o->destroyPending() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy() && !o->destroyPending() && o->tag() == tag) return o.get();
  return nullptr;
}

void Engine::CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  // A parent is listed before its children, so in a scene load its last hooks run before theirs.
  out.push_back(&o);
  for (auto* c : o.children_) CollectSubtree(*c, out);
}

// Runs the last hooks of an object and lets go of it; the caller erases it.
void Engine::RemoveObjectNow(GameObject& o) {
  // Read once before the hooks, so the behaviours of this object are judged by the same state.
  bool wasActive = o.activeInHierarchy();
  for (auto& c : o.components_) {
    Behaviour* b = AsBehaviour(c.get());
    if (!b) continue;
    scheduler_.Stop(*b, {}, true);
    if (b->awoken_ && wasActive && b->enabled() && !b->destroyPending()) Disable(*b);
    // OnDestroy pairs with Awake: a behaviour whose object was not switched on gets neither.
    if (b->awoken_) Guard(b->className(), "OnDestroy", [&] { b->OnDestroy(); });
    ForgetBehaviour(*b);
  }
  // A second pass, after the hooks of all behaviours here, so an OnDestroy can still reach the
  // other components of its object.
  for (auto& c : o.components_) {
    c->OnDetach();
    c->ExpireRefs();
    MarkLiveLeaving(*c);
  }
  physics_->ObjectRemoved(&o);
  // Only a parent that stays has to drop the child from its list; one that is leaving takes the
  // list with it.
  if (o.parent_ && !o.parent_->destroyPending_) {
    auto& v = o.parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), &o), v.end());
  }
  o.ExpireRefs();
}

void Engine::RemovePending() {
  // components first (their objects may stay)
  while (!pendingComponentRemoval_.empty()) {
    std::vector<Component*> batch;
    // Swapped out because the hooks below may destroy more components; those land in a fresh
    // batch, handled in this same call.
    batch.swap(pendingComponentRemoval_);
    for (Component* c : batch) {
      GameObject& o = *c->object_;
      if (o.destroyPending_) continue;  // goes with its object
      if (Behaviour* b = AsBehaviour(c)) {
        scheduler_.Stop(*b, {}, true);
        if (b->awoken_ && o.activeInHierarchy() && b->enabled()) Disable(*b);
        if (b->awoken_) Guard(b->className(), "OnDestroy", [&] { b->OnDestroy(); });
        ForgetBehaviour(*b);
      }
      c->OnDetach();
      c->ExpireRefs();
      if (c->As<Collider2D>() || c->As<Rigidbody2D>()) physics_->MarkDirty(&o);
      // Erased here directly, since DropLeavingLive goes by the owner's mark and this owner is
      // staying.
      for (auto& l : live_)
        if (l && c->class_->IsSlot(l->slot, l->test, *c)) {
          auto& items = l->items;
          items.erase(std::remove(items.begin(), items.end(), c), items.end());
        }
      auto& v = o.components_;
      // This frees the component, so it has to be the last step that touches c.
      v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
    }
  }
  if (!pendingRemoval_.empty()) {
    std::vector<GameObject*> doomed;
    // Goes by the marks in objects_, not by pendingRemoval_, which holds only the roots passed to
    // Destroy. Children are thus included, and removal follows creation order.
    for (auto& o : objects_)
      if (o->destroyPending_) doomed.push_back(o.get());
    pendingRemoval_.clear();
    for (auto* o : doomed) RemoveObjectNow(*o);
    DropLeavingLive();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyPending_; }),
                   objects_.end());
  }
  CompactBehaviours();
}

void Engine::ForgetBehaviour(Behaviour& b) {
  scheduler_.Forget(b);
  if (b.registryIndex_ < behaviours_.size() && behaviours_[b.registryIndex_] == &b) {
    // Leaves a gap instead of erasing, so a walk by index that is under way neither skips nor
    // repeats a behaviour.
    behaviours_[b.registryIndex_] = nullptr;
    behaviourGaps_ = true;
  }
}

void Engine::CompactBehaviours() {
  // most frames remove nothing: no need to pass (and write to) every behaviour
  if (!behaviourGaps_) return;
  behaviourGaps_ = false;
  // keeps the creation order that Update walks
  size_t out = 0;
  // Writing at out cannot harm unread entries, as it does not pass i. From [A, gap, C], C moves to
  // place 1 with its index updated, and the list shrinks to 2.
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]) {
      b->registryIndex_ = out;
      behaviours_[out++] = b;
    }
  behaviours_.resize(out);
}

// ---- the frame --------------------------------------------------------------

void Engine::Frame(double realDt) {
  ++frameNo_;
  // the clock moves first, so a scene built this frame already sees this frame's time
  clock_.BeginFrame(realDt);
  // The trace reads this through the pointer given in the constructor; set before the scene load,
  // so its events carry this frame's time.
  traceTime_ = clock_.realtime();
  // 1. scene load
  if (pendingScene_) ApplySceneLoad();

  // 2. input
  input_.BeginFrame();

  // 3. Start (the list may grow while it runs; newcomers start too)
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws still counts as done and is not tried again.
    b->started_ = true;
    Guard(b->className(), "Start", [&] { b->Start(); });
  }

  // 4. fixed steps
  while (clock_.TakeFixedStep()) {
    clock_.SetInFixedStep(true);
    // Size taken before the loop: behaviours added by these hooks have not started and are left
    // for later.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
      Guard(b->className(), "FixedUpdate", [&] { b->FixedUpdate(); });
    }
    clock_.SetInFixedStep(false);
    // Follows the FixedUpdate hooks, so changes they make to bodies and colliders count in this
    // very step. Contacts are delivered before the next step, which in turn sees what those hooks
    // did.
    physics_->Sync();
    contacts_.clear();
    physics_->Step(FrameClock::kFixedStep, contacts_);
    DeliverContacts();
  }

  // 5. touches on colliders and buttons
  touches_.Route(input_.touches(), layers_);

  // 6. Update
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->isActiveAndEnabled()) continue;
    // Catches behaviours made after the Start walk, in a fixed step or by a touch, so that Start
    // still comes before the first Update. Those made during this walk lie beyond n and wait for
    // the next frame.
    if (!b->started_) {
      b->started_ = true;
      Guard(b->className(), "Start", [&] { b->Start(); });
      if (!b->isActiveAndEnabled()) continue;
    }
    Guard(b->className(), "Update", [&] { b->Update(); });
  }

  // 7. routines
  scheduler_.Resume(false);

  // 8. tweens, then animators and particles
  tweens_->Advance(clock_.deltaTime(), [this](const std::function<void()>& fn) { Guard("tween", "onComplete", fn); });
  float dt = clock_.deltaTime();
  // The size is read at each turn, so an animator registered during the walk is still reached.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (a->enabled() && a->gameObject().activeInHierarchy()) a->Advance(dt);
  }
  for (size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem* p = particles_[i];
    if (p->gameObject().activeInHierarchy()) p->Simulate(dt);
  }

  // 9. drawing
  if (drawThisFrame_ && renderer_) Draw();

  // 10. end of frame
  scheduler_.Resume(true);
  // Runs after the last routines, so what they destroy goes this frame; Flush follows, so records
  // written in OnDestroy hooks are part of it.
  RemovePending();
  store_.Flush();
  // These callbacks run without Guard, so an exception from one leaves Frame.
  for (auto& fn : frameEnd_) fn();
}

void Engine::DeliverContacts() {
  // a hook may add components, so each side's behaviours are listed before the calls
  std::vector<Behaviour*>& targets = contactTargets_;
  for (auto& c : contacts_) {
    // Both sides are told: first the behaviours on a's object receive b, then those on b's receive
    // a.
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = (side == 0 ? c.a : c.b).get();
      Collider2D* other = (side == 0 ? c.b : c.a).get();
      // Leaves the contact altogether when either side is gone or off. It is tested again for the
      // second side, so a hook on the first that switches a collider off also spares the other
      // side its call.
      if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()) break;
      // One vector held by the engine serves all contacts to save allocations, so no hook may lead
      // back into this method.
      targets.clear();
      for (auto& comp : self->gameObject().components())
        if (auto* b = AsBehaviour(comp.get())) targets.push_back(b);
      Ref<Collider2D> otherRef(other);
      for (auto* b : targets) {
        if (!b->isActiveAndEnabled() || !otherRef) continue;
        Guard(b->className(), "OnTriggerEnter2D", [&] { b->OnTriggerEnter2D(*otherRef); });
      }
    }
  }
}

// ---- cameras and drawing ------------------------------------------------------

Camera* Engine::mainCamera() { return cameras_.Main(*this); }

void Engine::UnregisterLayer(UILayer* l) { layers_.erase(std::remove(layers_.begin(), layers_.end(), l), layers_.end()); }
void Engine::UnregisterAnimator(Animator* a) {
  animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end());
}
void Engine::UnregisterParticles(ParticleSystem* p) {
  particles_.erase(std::remove(particles_.begin(), particles_.end(), p), particles_.end());
}
void Engine::RegisterDrawable(Drawable* d) {
  // Rises with each registration and settles the drawing order between drawables of equal order
  // and depth.
  d->drawSeq = nextDrawSeq_++;
  d->registryIndex = drawables_.size();
  drawables_.push_back(d);
}
void Engine::UnregisterDrawable(Drawable* d) {
  // the list is sorted before each drawing, so its own order does not matter
  size_t i = d->registryIndex;
  if (i >= drawables_.size() || drawables_[i] != d) return;
  // Fills the hole with the last entry: removing B from [A, B, C] moves C to place 1, and its
  // stored index must follow or its own removal would miss.
  drawables_[i] = drawables_.back();
  drawables_[i]->registryIndex = i;
  drawables_.pop_back();
}

PixelRect Engine::ViewRect() const {
  float w = renderer_ ? static_cast<float>(renderer_->width()) : kReferenceWidth;
  float h = renderer_ ? static_cast<float>(renderer_->height()) : kReferenceHeight;
  // The cast is needed because looking up the main camera may store it for later calls.
  return view_.Rect(w, h, const_cast<Engine*>(this)->mainCamera());
}

Vec2 Engine::ScreenToWorld(Vec2 ref) { return CameraFrame::Of(mainCamera()).ScreenToWorld(ref); }
Vec2 Engine::WorldToScreen(Vec2 w) { return CameraFrame::Of(mainCamera()).WorldToScreen(w); }

// An object on or below a UILayer already has its position in reference units, with the origin in
// the middle and y up. That is shifted to a top-left origin with y down, so (0, 0) becomes half
// the reference width and height. Other objects go through the camera.
Vec2 Engine::ScreenPositionOf(GameObject& o) {
  for (GameObject* p = &o; p; p = p->parent())
    if (p->GetComponent<UILayer>()) {
      Vec3 pos = o.transform().position();
      return {pos.x + kReferenceWidth / 2, kReferenceHeight / 2 - pos.y};
    }
  return WorldToScreen(o.transform().position().xy());
}

void Engine::GuiFillScreen(Color c) {
  if (!QB_ASSERT(inGui_)) return;
  if (!renderer_) return;
  // Covers the whole output, including bars around the view, not just the view rectangle.
  renderer_->FillRect({0, 0, static_cast<float>(renderer_->width()), static_cast<float>(renderer_->height())}, c);
}

// Checks the links that must hold between frames; inside a hook or a build the waiting lists may
// rightly hold entries. Results are joined with &=, which does not stop early, so one broken rule
// does not hide the next.
bool Engine::Validate() const {
  bool ok = QB_ASSERT(!inGui_ && building_ == 0);
  ok &= QB_ASSERT(pendingRemoval_.empty() && pendingComponentRemoval_.empty() && pendingAwake_.empty());
  for (const auto& o : objects_) {
    ok &= QB_ASSERT(o->alive() && !o->destroyPending_ && &o->engine_ == this);
    // Parent and child links are checked in both directions, since RemoveObjectNow and
    // CollectSubtree rely on them agreeing.
    if (GameObject* p = o->parent_)
      ok &= QB_ASSERT(std::find(p->children_.begin(), p->children_.end(), o.get()) != p->children_.end());
    for (const GameObject* ch : o->children_) ok &= QB_ASSERT(ch->parent_ == o.get());
    for (const auto& c : o->components_) ok &= QB_ASSERT(c->object_ == o.get() && c->alive() && !c->destroyPending_);
  }
  size_t routines = 0;
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    const Behaviour* b = behaviours_[i];
    if (!b) continue;
    ok &= QB_ASSERT(b->registryIndex_ == i && b->object_ && !b->destroyPending_);
    routines += b->routines_.size();
  }
  ok &= QB_ASSERT(!behaviourGaps_);
  // every routine belongs to a listed behaviour, and each is in the order once
  ok &= QB_ASSERT(routines == scheduler_.count());
  ok &= scheduler_.Validate();
  for (size_t i = 0; i < drawables_.size(); ++i)
    ok &= QB_ASSERT(drawables_[i]->registryIndex == i && drawables_[i]->object_ && !drawables_[i]->destroyPending_);
  ok &= physics_->Validate();
  return ok;
}

}  // namespace platform
