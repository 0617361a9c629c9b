#pragma once
// Resources by path ("MoveFish/Fish07", "Collect/Fish07"): pictures and templates
// that game code asks for by name at the moment it needs them. A path is resolved
// once, through the loader the content registered, and kept; an unknown path gives
// none (an empty picture or template) and is not asked for again.
//
// Look a path up when a scene or clone is set up, not every frame: building the
// path text is the cost the cache cannot save.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/prefab.h"

namespace platform {

class Engine;

class Resources {
 public:
  using PictureLoader = std::function<Picture(std::string_view path)>;
  using PrefabLoader = std::function<Prefab(std::string_view path)>;
  void SetPictureLoader(PictureLoader l) { pictureLoader_ = std::move(l); }
  void SetPrefabLoader(PrefabLoader l) { prefabLoader_ = std::move(l); }

  // nullptr when nothing lies at the path
  Picture LoadPicture(std::string_view path) {
    std::string key(path);
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    Picture p = pictureLoader_ ? pictureLoader_(path) : nullptr;
    pictures_.emplace(std::move(key), p);
    return p;
  }
  // an empty template when nothing lies at the path
  Prefab LoadPrefab(std::string_view path) {
    std::string key(path);
    if (auto it = prefabs_.find(key); it != prefabs_.end()) return it->second;
    Prefab p = prefabLoader_ ? prefabLoader_(path) : Prefab();
    prefabs_.emplace(std::move(key), p);
    return p;
  }

 private:
  PictureLoader pictureLoader_;
  PrefabLoader prefabLoader_;
  std::unordered_map<std::string, Picture> pictures_;
  std::unordered_map<std::string, Prefab> prefabs_;
};

// The resources of one running engine.
Resources& ResourcesOf(Engine& engine);

}  // namespace platform
