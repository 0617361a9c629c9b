#pragma once
// The base of the scene singletons: Instance finds the one object of a class in
// the loaded scene and caches it per engine. When there is none it logs the class
// name followed directly by "is nothing" and returns an empty reference, which
// callers use without testing (a call through it ends that handler only).
#include "platform/behaviour.h"
#include "platform/log.h"

namespace game {

template <class T>
class SingletonBehaviour : public platform::Behaviour {
 public:
  static platform::Ref<T> Instance(platform::Engine& engine) {
    auto& cache = engine.template ClassState<Cache>();
    T* cur = cache.instance.get();
    // a cached instance of an unloaded scene, or one being removed, no longer counts
    if (!cur || cur->destroyPending() || !cur->gameObject().activeInHierarchy()) {
      cache.instance.Reset(FindLive(engine));
      if (!cache.instance) {
        engine.log().Error(std::string(T::kClassName) + "is nothing");
        return {};
      }
    }
    return cache.instance;
  }

 protected:
  // persistent singletons call this from Awake: the first copy stays, later copies remove themselves
  bool KeepFirstCopy() {
    auto self = Instance(engine());
    if (self.get() != static_cast<T*>(this)) {
      engine().Destroy(*this);
      return false;
    }
    engine().DontDestroyOnLoad(gameObject());
    return true;
  }

 private:
  struct Cache {
    platform::Ref<T> instance;
  };
  static T* FindLive(platform::Engine& engine) { return engine.template FindObjectOfType<T>(); }
};

}  // namespace game
