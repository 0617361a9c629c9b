#pragma once
// The engine as its behaviours see it: everything a behaviour reaches through
// engine(). The services it hands out (the clock, random numbers, the log, the trace,
// the records, input, tweens, assets, physics, audio, the renderer) are only named
// here: a file that uses one includes its header. platform/engine.h adds them all,
// for the hosts, the game's content and the tests.
//
// One instance owns the scene, the clocks, physics, audio, the saved records and
// every class-wide value of the game. Nothing lives in process globals, so each test
// builds a fresh Engine and starts clean.
//
// One frame (Engine::Frame), in this order:
//   1. a scene load asked for during the previous frame takes effect: the old
//      scene's objects go (except survivors), the new scene is built, and each
//      object that starts active is created (Awake, then OnEnable);
//   2. input: touches and keys since the last frame become this frame's input;
//   3. Start for every enabled behaviour on an active object not yet started;
//   4. the fixed steps owed by the game clock: FixedUpdate on all, one physics
//      step, then the trigger contacts that step found;
//   5. touches on colliders and UI buttons (began / ended);
//   6. Update on every enabled behaviour of an active object, in creation order
//      (a behaviour made during this frame is started before its first Update);
//   7. routines resume: those waiting a frame, and those whose game seconds ran out,
//      in the order they were started;
//   8. tweens advance on game time and their completion calls run; then animators
//      and particle effects advance;
//   9. drawing, when due: world, UI layers, world drawables marked overUi, the UI
//      layers marked overEffects, world drawables marked overPanels, then the GUI
//      pass on top;
//  10. end of frame: routines waiting for it resume, removed objects and components
//      go (their handles empty), the saved records are written if they changed,
//      and the frame-end listeners run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace platform {

// held by reference only: a file that uses them includes their headers
class Animator;
class Assets;
class AudioBackend;
class Behaviour;
class Camera;
class CameraList;
class Collider2D;
class Drawable;
class FrameClock;
class Input;
class Log;
class ParticleSystem;
class PhysicsWorld;
class Picture;
class Prefab;
class Random;
class Renderer;
class Scheduler;
class Store;
class TouchRouter;
class Trace;
class Tweens;
class UILayer;
class View;
struct AudioClip;
struct ClipSound;
struct EngineParts;
struct PixelRect;
struct SystemInfo;
struct TriggerContact;

struct EngineOptions {
  uint64_t seed = 1;
  std::string dataDir;  // empty: the saved records stay in memory
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // services
  FrameClock& time() { return clock_; }
  Random& random() { return random_; }
  Random& cosmeticRandom() { return cosmetic_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  Store& store() { return store_; }
  Input& input() { return input_; }
  Tweens& tweens() { return *tweens_; }
  Assets& assets() { return assets_; }
  PhysicsWorld& physics() { return *physics_; }
  AudioBackend& audio() { return *audio_; }
  SystemInfo& system() { return system_; }
  Renderer* renderer() { return renderer_; }
  void SetRenderer(Renderer* r) { renderer_ = r; }
  // Drops every texture of the renderer; the next drawing makes them again (side by
  // side, as after a scene load). For a render device that was reset under us.
  void RebuildTextures();
  void SetAudioBackend(std::unique_ptr<AudioBackend> a);
  // clips by name, owned for the life of the engine
  const AudioClip* AddClip(AudioClip clip);
  // The sound of a clip added while it was still being made (AudioClip::pending); what plays it is heard from now.
  void CompleteClip(const AudioClip* clip, std::vector<float> samples, std::unique_ptr<ClipSound> sound,
                    std::size_t takeFrames);
  // Called as a source is about to play a clip still being made: whoever makes the clips may make this one now
  // (CompleteClip), so that it is heard at once, or leave it to play silently until it is done.
  void OnPendingClipPlayed(std::function<void(const AudioClip&)> fn) { pendingClipPlayed_ = std::move(fn); }
  void PendingClipPlayed(const AudioClip& clip) {
    if (pendingClipPlayed_) pendingClipPlayed_(clip);
  }
  const AudioClip* FindClip(std::string_view name) const;

  // scenes
  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(std::string name, SceneBuilder build);
  bool HasScene(std::string_view name) const;
  // takes effect at the start of the next frame
  void LoadScene(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }

  // objects
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, std::optional<Vec3> position = std::nullopt,
                          std::optional<Vec3> rotation = std::nullopt, GameObject* parent = nullptr);
  // removed at the end of the frame, with its children
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // keeps the object's root over scene loads
  void DontDestroyOnLoad(GameObject& object);
  GameObject* Find(std::string_view name) const;  // first active object of that name
  GameObject* FindWithTag(std::string_view tag) const;
  // The looks by type walk a list of the live components of that type, kept in scene
  // order (by object, then by place on it) from the first look on: no walk over every
  // object, no cast. Each object counts once, with its first such component.
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    VisitLive<T>([&](T& t) {
      found = &t;
      return false;
    });
    return found;
  }
  // every active one, in scene order (allocates: not for per-frame use)
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    VisitLive<T>([&](T& t) {
      found.push_back(&t);
      return true;
    });
    return found;
  }
  // every active one, in scene order, without building a list (fit for per-frame use)
  template <class T, class F>
  void ForEachObjectOfType(F&& f) const {
    VisitLive<T>([&](T& t) {
      f(t);
      return true;
    });
  }
  // the record of a component's class (GameObject asks when it attaches one)
  const ComponentClass& ClassOf(const Component& c);
  size_t objectCount() const { return objects_.size(); }
  // Builds objects as one batch: Awake and OnEnable run when f returns, after every
  // field has been set (scene builders and templates get this for free).
  template <class F>
  void Build(F&& f) {
    BeginBuild();
    try {
      f();
    } catch (...) {
      EndBuild();
      throw;
    }
    EndBuild();
  }

  // class-wide values of a type (singleton caches, shared flags), one per engine
  template <class T>
  T& ClassState() {
    static const size_t slot = NextClassSlot();
    if (slot >= classStates_.size()) classStates_.resize(slot + 1);
    auto& p = classStates_[slot];
    if (!p) p = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>*>(p.get())->value;
  }

  // frames
  void Frame(double realDt);
  void SetDrawing(bool draw) { drawThisFrame_ = draw; }
  bool drawing() const { return drawThisFrame_; }
  // draws the current state now, outside the frame (screenshots of headless runs)
  void Render() {
    if (renderer_) Draw();
  }
  // runs after every frame (the trace of the game's state, benchmarks)
  void AddFrameEndListener(std::function<void()> fn) { frameEnd_.push_back(std::move(fn)); }

  // cameras and the reference screen
  Camera* mainCamera();
  Vec2 ScreenToWorld(Vec2 reference) ;
  Vec2 WorldToScreen(Vec2 world);
  // where an object is on the reference screen (UI objects directly, others through the camera)
  Vec2 ScreenPositionOf(GameObject& o);
  // the letterboxed reference screen in output pixels; an output of no size (a
  // minimised window) keeps the last good one
  PixelRect ViewRect() const;

  // The collider categories a touch can land on (all by default). A game whose
  // triggers cover its touch areas names the touch layers here.
  void SetTouchLayers(uint16_t layers);
  // the collider a touch at this point of the reference screen lands on (the touch
  // layers only; none where a button or a catching panel lies over it), for
  // behaviours that route touches of their own
  Collider2D* TouchedCollider(Vec2 reference);

  // the GUI pass: valid inside OnGUI only (a broken rule outside it)
  void GuiFillScreen(Color c);

  // Checks the engine's own bookkeeping as it stands between frames: the object tree,
  // the lists of behaviours, drawables and routines, the physics tables. Each rule that
  // does not hold is reported through QB_ASSERT; true when all hold. The tests run it
  // after every frame.
  bool Validate() const;

  // Calls f, and logs and swallows what it throws: one handler ends, the game goes on.
  template <class F>
  void Guard(const char* who, const char* hook, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      ReportFailure(who, hook, e.what());
    } catch (...) {
      ReportFailure(who, hook, "unknown error");
    }
  }

 private:
  // the built-in components register themselves; the object tree reports its changes
  friend class Behaviour;
  friend class GameObject;
  friend class Drawable;
  friend class Camera;
  friend class UILayer;
  friend class UIText;
  friend class Animator;
  friend class ParticleSystem;
  void RegisterDrawable(Drawable* d);
  void UnregisterDrawable(Drawable* d);
  void RegisterLayer(UILayer* l) { layers_.push_back(l); }
  void UnregisterLayer(UILayer* l);
  void RegisterAnimator(Animator* a) { animators_.push_back(a); }
  void UnregisterAnimator(Animator* a);
  void RegisterParticles(ParticleSystem* p) { particles_.push_back(p); }
  void UnregisterParticles(ParticleSystem* p);

  // object bookkeeping (used by GameObject)
  void ObjectActivationChanged(GameObject& o, bool nowActive);
  // an owned picture (a text's lettering) is gone: the renderer lets go of its rasters
  // and the assets take it back for reuse
  void ReleasePicture(Picture picture);
  void ComponentAdded(GameObject& o, Component& c);
  void BehaviourEnabledChanged(Behaviour& b, bool on);


  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    T value{};
  };
  static size_t NextClassSlot();

  void ReportFailure(const char* who, const char* hook, const char* what);
  void ApplySceneLoad();
  void BeginBuild() { ++building_; }
  void EndBuild();
  void Awaken(GameObject& o);
  void Enable(Behaviour& b);
  void Disable(Behaviour& b);
  void DeliverContacts();
  void Draw();
  void DrawScene(bool withGui);
  void RemovePending();
  void ForgetBehaviour(Behaviour& b);
  void CompactBehaviours();
  void RemoveObjectNow(GameObject& o);
  void CollectSubtree(GameObject& o, std::vector<GameObject*>& out);
  Behaviour* AsBehaviour(Component* c) const;

  // the live components of one type, for the looks by type
  struct LiveList {
    std::size_t slot;
    bool (*test)(const Component&);
    std::vector<Component*> items;  // in scene order: by object id, then by place on the object
    bool stale = false;             // holds components about to go
  };
  template <class T>
  static bool IsA(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
  template <class T>
  const LiveList& Live() const {
    const std::size_t slot = ComponentClass::SlotOf<T>();
    if (slot < live_.size() && live_[slot]) return *live_[slot];
    return StartLive(slot, &IsA<T>);
  }
  // f(T&) -> bool (go on), for each active object's first live T, in scene order
  template <class T, class F>
  void VisitLive(F&& f) const {
    const LiveList& l = Live<T>();
    const GameObject* last = nullptr;
    // by index: a hook may add to the list while it is walked
    for (std::size_t i = 0; i < l.items.size(); ++i) {
      Component* c = l.items[i];
      GameObject& o = c->gameObject();
      if (&o == last || c->destroyPending() || o.destroyPending() || !o.activeInHierarchy()) continue;
      last = &o;
      if (!f(*static_cast<T*>(c))) return;
    }
  }
  const LiveList& StartLive(std::size_t slot, bool (*test)(const Component&)) const;
  void AddLive(GameObject& o, Component& c);
  // the components of objects or components being removed leave the lists (before they go)
  void MarkLiveLeaving(Component& c);
  void DropLeavingLive();

  EngineOptions options_;
  // the services held by value live in parts_ (made in engine.cpp, so that this
  // header need not include theirs); the engine names them through these references
  std::unique_ptr<EngineParts> parts_;
  FrameClock& clock_;
  Random& random_;
  Random& cosmetic_;
  Log& log_;
  Trace& trace_;
  Store& store_;
  Input& input_;
  Assets& assets_;
  SystemInfo& system_;
  Scheduler& scheduler_;
  CameraList& cameras_;
  View& view_;
  TouchRouter& touches_;
  std::vector<TriggerContact>& contacts_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AudioBackend> audio_;
  std::vector<std::unique_ptr<AudioClip>> clips_;
  Renderer* renderer_ = nullptr;

  std::vector<std::pair<std::string, SceneBuilder>> scenes_;
  std::string sceneName_;
  std::optional<std::string> pendingScene_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::pair<const std::type_info*, std::unique_ptr<ComponentClass>>> classes_;
  mutable std::vector<std::unique_ptr<LiveList>> live_;  // by type slot; made at the first look
  std::vector<Behaviour*> behaviours_;
  bool behaviourGaps_ = false;  // an entry of behaviours_ was emptied since the last compaction
  std::vector<GameObject*> pendingAwake_;
  std::vector<GameObject*> pendingRemoval_;
  std::vector<Component*> pendingComponentRemoval_;
  uint64_t nextObjectId_ = 1;
  int building_ = 0;
  bool removalQueued_ = false;

  std::vector<Behaviour*> contactTargets_;
  std::vector<UILayer*> drawLayers_;
  std::vector<Drawable*> drawables_;
  std::vector<Drawable*> drawOrder_;
  uint64_t nextDrawSeq_ = 1;
  std::vector<UILayer*> layers_;
  std::vector<Animator*> animators_;
  std::vector<ParticleSystem*> particles_;
  std::vector<std::unique_ptr<HolderBase>> classStates_;
  std::vector<std::function<void()>> frameEnd_;
  std::function<void(const AudioClip&)> pendingClipPlayed_;
  bool drawThisFrame_ = false;
  bool collectNextDraw_ = true;
  bool inGui_ = false;
  long frameNo_ = 0;
  double traceTime_ = 0;
};

}  // namespace platform
