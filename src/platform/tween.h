#pragma once
// Value tweening on game time: move or scale one axis, or x and y together, of an
// object to a value over a time, after a delay, in world or local space, along an
// easing curve, with a completion call. Tweens of a removed object simply end.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/easing.h"
#include "platform/object.h"

namespace platform {

enum class TweenSpace { World, Local };

struct TweenOptions {
  float delay = 0;
  TweenSpace space = TweenSpace::World;
  std::function<void()> onComplete;
};

class Tweens {
 public:
  using Options = TweenOptions;
  void MoveX(GameObject& o, float to, float time, Ease e, Options opt = {}) { Add(o, kMove, 1, {to, 0}, time, e, std::move(opt)); }
  void MoveY(GameObject& o, float to, float time, Ease e, Options opt = {}) { Add(o, kMove, 2, {0, to}, time, e, std::move(opt)); }
  void Move(GameObject& o, Vec2 to, float time, Ease e, Options opt = {}) { Add(o, kMove, 3, to, time, e, std::move(opt)); }
  void ScaleX(GameObject& o, float to, float time, Ease e, Options opt = {}) { Add(o, kScale, 1, {to, 0}, time, e, std::move(opt)); }
  void ScaleY(GameObject& o, float to, float time, Ease e, Options opt = {}) { Add(o, kScale, 2, {0, to}, time, e, std::move(opt)); }
  void Scale(GameObject& o, Vec2 to, float time, Ease e, Options opt = {}) { Add(o, kScale, 3, to, time, e, std::move(opt)); }
  void StopAll(GameObject& o);
  size_t count() const { return tweens_.size(); }

  // engine side: advance by game time; completion calls go through `call`
  void Advance(float dt, const std::function<void(const std::function<void()>&)>& call);

 private:
  enum Kind { kMove, kScale };
  struct Tween {
    Ref<GameObject> target;
    Kind kind;
    int axes;  // bit 1: x, bit 2: y
    Vec2 from, to;
    float time, elapsed, delay;
    Ease ease;
    TweenSpace space;
    bool begun;
    bool dead;
    std::function<void()> onComplete;
  };
  void Add(GameObject& o, Kind k, int axes, Vec2 to, float time, Ease e, Options opt);
  static Vec2 Read(GameObject& o, Kind k, TweenSpace s);
  static void Write(GameObject& o, Kind k, TweenSpace s, int axes, Vec2 v);
  std::vector<Tween> tweens_;
  std::vector<std::function<void()>> completed_;
};

}  // namespace platform
