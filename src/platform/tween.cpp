/*
 * Runs queued tweens that move or scale objects. Add and StopAll only append or mark entries;
 * Advance walks the list, writes each eased value through Write, erases the dead entries and then
 * runs the completion calls.
 */
#include "platform/tween.h"

#include <algorithm>

namespace platform {

void Tweens::Add(GameObject& o, Kind k, int axes, Vec2 to, float time, Ease e, Options opt) {
  tweens_.push_back(Tween{Ref<GameObject>(o), k, axes, {}, to, time, 0, opt.delay, e, opt.space, false, false,
                          std::move(opt.onComplete)});
}

void Tweens::StopAll(GameObject& o) {
  // Marking is enough: Advance skips a dead tween, so its completion call never runs.
  for (auto& t : tweens_)
    if (t.target.get() == &o) t.dead = true;
}

Vec2 Tweens::Read(GameObject& o, Kind k, TweenSpace s) {
  auto& tr = o.transform();
  if (k == kScale) return tr.localScale().xy();
  return (s == TweenSpace::World ? tr.position() : tr.localPosition()).xy();
}

void Tweens::Write(GameObject& o, Kind k, TweenSpace s, int axes, Vec2 v) {
  auto& tr = o.transform();
  // Starting from the current vector keeps z and any axis outside the mask as they are.
  Vec3 cur = k == kScale ? tr.localScale() : (s == TweenSpace::World ? tr.position() : tr.localPosition());
  if (axes & 1) cur.x = v.x;
  if (axes & 2) cur.y = v.y;
  if (k == kScale) tr.setLocalScale(cur);
  else if (s == TweenSpace::World) tr.setPosition(cur);
  else tr.setLocalPosition(cur);
}

void Tweens::Advance(float dt, const std::function<void(const std::function<void()>&)>& call) {
  // completion calls may start new tweens, so they run after the walk
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    GameObject* o = t.target.get();
    if (!o || o->destroyPending()) { t.dead = true; continue; }
    t.elapsed += dt;
    if (t.elapsed < t.delay) continue;
    // The start value is read once the delay is over, so movement during the delay is respected.
    if (!t.begun) {
      t.begun = true;
      t.from = Read(*o, t.kind, t.space);
    }
    // With delay 1, time 2 and elapsed 2, u is 0.5; a time of 0 lands at once.
    float u = t.time > 0 ? std::min(1.0f, (t.elapsed - t.delay) / t.time) : 1.0f;
    float f = u >= 1 ? 1.0f : Evaluate(t.ease, u);
    Write(*o, t.kind, t.space, t.axes, {t.from.x + (t.to.x - t.from.x) * f, t.from.y + (t.to.y - t.from.y) * f});
    if (u >= 1) {
      t.dead = true;
      if (t.onComplete) completed_.push_back(std::move(t.onComplete));
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
  for (auto& fn : completed_) call(fn);
  completed_.clear();
}

}  // namespace platform
