#pragma once
// A template object: a recipe that builds a fresh object tree each time it is
// cloned. The recipe sets the root's own position and rotation; a clone may be
// placed elsewhere. Clones are named after the template plus "(Clone)".
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Engine;
class GameObject;

class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;
  Prefab() = default;
  Prefab(std::string name, Builder build)
      : rec_(std::make_shared<Rec>(Rec{std::move(name), std::move(build)})) {}
  explicit operator bool() const { return rec_ != nullptr; }
  const std::string& name() const { return rec_->name; }
  void Build(GameObject& root) const { rec_->build(root); }

 private:
  struct Rec {
    std::string name;
    Builder build;
  };
  std::shared_ptr<const Rec> rec_;
};

}  // namespace platform
