#include "platform/physics.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/engine.h"

#if QUILBERY_BOX2D_SHARED
// Box2D times each step, each island and each phase for its profile (b2World::GetProfile),
// with two gettimeofday calls a timer: about 6 % of a headless run, where the game never
// reads the profile. Linked as a shared library, its calls to its own timer go through
// the library's PLT, so these definitions stand in for them: the profile reads zero,
// and nothing the world computes depends on it.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
#endif

namespace platform {

// Collects the sensor contacts that begin during a step. Box2D forbids touching
// the world inside its callbacks, so they are only recorded here.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  std::vector<TriggerContact>* out = nullptr;
  void BeginContact(b2Contact* contact) override {
    if (!out) return;
    Collider2D* a = world->Resolve(contact->GetFixtureA()->GetUserData().pointer);
    Collider2D* b = world->Resolve(contact->GetFixtureB()->GetUserData().pointer);
    if (a && b) out->push_back({Ref<Collider2D>(a), Ref<Collider2D>(b)});
  }
  PhysicsWorld* world = nullptr;
};

namespace {

// A fixture's user data is a collider's id: its slot in the world's table in the low
// bits, the slot's generation above. A stale id (the slot freed or reused) resolves
// to nothing instead of to a collider that is gone.
constexpr unsigned kIndexBits = sizeof(uintptr_t) >= 8 ? 32 : 20;
constexpr uintptr_t kIndexMask = (uintptr_t(1) << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = kIndexBits >= 32 ? 0xFFFFFFFFu : (1u << (32 - kIndexBits)) - 1;

// The one place a collider's size, offset and the smallest sizes Box2D accepts become
// a shape, at the object's scale (its sign does not matter; a zero scale stays tiny).
const b2Shape* ShapeOf(const Collider2D& c, Vec3 scale, b2PolygonShape& box, b2CircleShape& circle) {
  float sx = std::max(0.001f, std::abs(scale.x)), sy = std::max(0.001f, std::abs(scale.y));
  if (c.shape == Collider2D::Shape::Box) {
    box.SetAsBox(std::max(0.005f, c.size.x * sx / 2), std::max(0.005f, c.size.y * sy / 2),
                 b2Vec2(c.offset.x * sx, c.offset.y * sy), 0);
    return &box;
  }
  circle.m_radius = std::max(0.005f, c.size.x * std::max(sx, sy));
  circle.m_p.Set(c.offset.x * sx, c.offset.y * sy);
  return &circle;
}

// the world z turn of an object, in radians: what its body's angle follows
float TurnOf(const GameObject& o) { return o.transform().eulerAngles().z * kDegToRad; }

}  // namespace

uintptr_t PhysicsWorld::IdOf(const Collider2D& c) const {
  return static_cast<uintptr_t>(c.slot_) | (static_cast<uintptr_t>(slots_[c.slot_].generation) << kIndexBits);
}

Collider2D* PhysicsWorld::Resolve(uintptr_t id) const {
  size_t index = id & kIndexMask;
  if (index >= slots_.size()) return nullptr;
  const Slot& s = slots_[index];
  return s.generation == static_cast<uint32_t>(id >> kIndexBits) ? s.collider : nullptr;
}

Collider2D& Collider2D::Box(GameObject& o, Vec2 size, Vec2 offset) {
  auto& c = o.AddComponent<Collider2D>();
  c.shape = Shape::Box;
  c.size = size;
  c.offset = offset;
  return c;
}

Collider2D& Collider2D::Circle(GameObject& o, float radius, Vec2 offset) {
  auto& c = o.AddComponent<Collider2D>();
  c.shape = Shape::Circle;
  c.size = {radius, radius};
  c.offset = offset;
  return c;
}

void Collider2D::setEnabled(bool on) {
  if (enabled() == on) return;
  Component::setEnabled(on);
  engine().physics().MarkDirty(&gameObject());
  // take effect now: a collider switched off by a contact must miss the next one
  engine().physics().Sync();
}

bool Collider2D::OverlapPoint(Vec2 world) const {
  Affine2 inv = transform().worldMatrix().Inverse();
  Vec2 l = inv.Apply(world) - offset;
  if (shape == Shape::Circle) return l.x * l.x + l.y * l.y <= size.x * size.x;
  return std::abs(l.x) <= size.x / 2 && std::abs(l.y) <= size.y / 2;
}

void Collider2D::OnAttach() { engine().physics().Add(this); }
void Collider2D::OnDetach() { engine().physics().Remove(this); }

void Rigidbody2D::OnAttach() { engine().physics().MarkDirty(&gameObject()); }
void Rigidbody2D::OnDetach() { engine().physics().MarkDirty(&gameObject()); }

void Rigidbody2D::setGravityScale(float g) {
  gravityScale_ = g;
  if (b2Body* b = engine().physics().BodyOf(&gameObject())) {
    b->SetGravityScale(g);
    b->SetAwake(true);
  }
}

Vec2 Rigidbody2D::velocity() const {
  if (b2Body* b = engine().physics().BodyOf(&gameObject())) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  return {};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (b2Body* b = engine().physics().BodyOf(&gameObject())) b->SetLinearVelocity({v.x, v.y});
}

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))), listener_(std::make_unique<Listener>()) {
  listener_->world = this;
  world_->SetContactListener(listener_.get());
  // every fixture is a sensor: nothing can tunnel into a solid, so skip time of impact
  world_->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() {
  world_->SetContactListener(nullptr);
  for (auto* c : colliders_) c->fixture_ = nullptr;
}

void PhysicsWorld::Add(Collider2D* c) {
  c->seq_ = nextSeq_++;
  colliders_.push_back(c);
  if (freeSlots_.empty()) {
    c->slot_ = static_cast<uint32_t>(slots_.size());
    slots_.push_back({c, 0});
  } else {
    c->slot_ = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[c->slot_].collider = c;
  }
  MarkDirty(&c->gameObject());
}

void PhysicsWorld::Remove(Collider2D* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  // ids of this slot that are still about go stale
  slots_[c->slot_].collider = nullptr;
  slots_[c->slot_].generation = (slots_[c->slot_].generation + 1) & kGenerationMask;
  freeSlots_.push_back(c->slot_);
  for (auto& r : bodies_) r.colliders.erase(std::remove(r.colliders.begin(), r.colliders.end(), c), r.colliders.end());
  if (c->fixture_) {
    c->fixture_->GetBody()->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
  }
  MarkDirty(&c->gameObject());
}

void PhysicsWorld::MarkDirty(GameObject* o) {
  if (std::find(dirty_.begin(), dirty_.end(), o) == dirty_.end()) dirty_.push_back(o);
}

PhysicsWorld::BodyRec* PhysicsWorld::Find(const GameObject* o) {
  for (auto& r : bodies_)
    if (r.object == o) return &r;
  return nullptr;
}

b2Body* PhysicsWorld::BodyOf(const GameObject* o) const {
  for (auto& r : bodies_)
    if (r.object == o) return r.body;
  return nullptr;
}

void PhysicsWorld::ObjectRemoved(GameObject* o) {
  dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), o), dirty_.end());
  for (auto it = bodies_.begin(); it != bodies_.end(); ++it) {
    if (it->object != o) continue;
    for (auto* c : it->colliders) c->fixture_ = nullptr;
    world_->DestroyBody(it->body);
    bodies_.erase(it);
    return;
  }
}

void PhysicsWorld::BuildFixture(BodyRec& rec, Collider2D* c) {
  if (c->fixture_) {
    rec.body->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
  }
  if (!c->enabled() || c->destroyPending()) return;
  Vec3 s = c->transform().lossyScale();
  b2FixtureDef def;
  def.isSensor = true;
  def.density = 1;  // a dynamic body needs mass for gravity to move it
  def.filter.categoryBits = c->category;
  def.filter.maskBits = c->mask;
  def.userData.pointer = IdOf(*c);
  b2PolygonShape box;
  b2CircleShape circle;
  def.shape = ShapeOf(*c, s, box, circle);
  c->fixture_ = rec.body->CreateFixture(&def);
  c->builtScale_ = {s.x, s.y};
}

// A collider whose object changed scale keeps its fixture and only changes shape, so
// the contacts it already has go on (a new fixture would report them as new).
void PhysicsWorld::Resize(BodyRec& rec, Collider2D* c, Vec3 scale) {
  b2PolygonShape box;
  b2CircleShape circle;
  const b2Shape* made = ShapeOf(*c, scale, box, circle);
  b2Shape* shape = c->fixture_->GetShape();
  if (c->shape == Collider2D::Shape::Box) *static_cast<b2PolygonShape*>(shape) = *static_cast<const b2PolygonShape*>(made);
  else *static_cast<b2CircleShape*>(shape) = *static_cast<const b2CircleShape*>(made);
  c->builtScale_ = {scale.x, scale.y};
  rec.body->ResetMassData();
  // refreshes the broad-phase box of the changed shape
  rec.body->SetTransform(rec.body->GetPosition(), rec.body->GetAngle());
}

void PhysicsWorld::Build(BodyRec& rec) {
  GameObject* o = rec.object;
  bool dynamic = o->GetComponent<Rigidbody2D>() != nullptr;
  b2BodyType type = dynamic ? b2_dynamicBody : b2_kinematicBody;
  if (rec.body->GetType() != type) rec.body->SetType(type);
  if (auto* rb = o->GetComponent<Rigidbody2D>()) rec.body->SetGravityScale(rb->gravityScale());
  // the object's own colliders, in the order they were added
  for (auto* c : rec.colliders)
    if (c->fixture_) {
      rec.body->DestroyFixture(c->fixture_);
      c->fixture_ = nullptr;
    }
  rec.colliders.clear();
  for (auto& comp : o->components())
    if (auto* c = comp->As<Collider2D>(); c && !c->destroyPending()) rec.colliders.push_back(c);
  for (auto* c : rec.colliders) BuildFixture(rec, c);
  bool on = o->activeInHierarchy() && !o->destroyPending();
  if (rec.body->IsEnabled() != on) rec.body->SetEnabled(on);
}

void PhysicsWorld::Sync() {
  for (GameObject* o : dirty_) {
    bool hasCollider = false;
    for (auto& comp : o->components())
      if (auto* c = comp->As<Collider2D>(); c && !c->destroyPending()) hasCollider = true;
    BodyRec* rec = Find(o);
    if (!hasCollider) {
      if (rec) ObjectRemoved(o);
      continue;
    }
    if (!rec) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.fixedRotation = true;
      Vec3 p = o->transform().position();
      def.position.Set(p.x, p.y);
      def.angle = TurnOf(*o);
      bodies_.push_back({o, world_->CreateBody(&def), {p.x, p.y}, def.angle, {}});
      rec = &bodies_.back();
    }
    Build(*rec);
  }
  dirty_.clear();
  // bodies follow their transforms; a dynamic body keeps its speed when a script moved it
  for (auto& r : bodies_) {
    if (!r.body->IsEnabled()) continue;
    Vec3 p = r.object->transform().position();
    float turn = TurnOf(*r.object);
    if (p.x != r.lastPos.x || p.y != r.lastPos.y || turn != r.lastTurn) {
      r.body->SetTransform(b2Vec2(p.x, p.y), turn);
      r.body->SetAwake(true);
      r.lastPos = {p.x, p.y};
      r.lastTurn = turn;
    }
    for (auto* c : r.colliders) {
      if (!c->fixture_) continue;
      Vec3 s = c->transform().lossyScale();
      if (s.x != c->builtScale_.x || s.y != c->builtScale_.y) Resize(r, c, s);
    }
  }
}

void PhysicsWorld::Step(float dt, std::vector<TriggerContact>& contacts) {
  listener_->out = &contacts;
  world_->Step(dt, 1, 1);  // sensors only: no joints or contacts to solve
  listener_->out = nullptr;
  for (auto& r : bodies_) {
    if (r.body->GetType() != b2_dynamicBody || !r.body->IsEnabled()) continue;
    b2Vec2 bp = r.body->GetPosition();
    Vec3 p = r.object->transform().position();
    if (bp.x != p.x || bp.y != p.y) {
      r.object->transform().setPosition({bp.x, bp.y, p.z});
      r.lastPos = {bp.x, bp.y};
    }
  }
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 world, uint16_t layers) {
  struct Query : b2QueryCallback {
    b2Vec2 point;
    uint16_t layers;
    const PhysicsWorld* world;
    Collider2D* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      if (!f->TestPoint(point)) return true;
      Collider2D* c = world->Resolve(f->GetUserData().pointer);
      if (!c || !c->isActiveAndEnabled() || !(c->category & layers)) return true;
      if (!best) {
        best = c;
        return true;
      }
      float zc = c->transform().position().z, zb = best->transform().position().z;
      if (zc < zb || (zc == zb && c->seq_ > best->seq_)) best = c;
      return true;
    }
  } q;
  q.point.Set(world.x, world.y);
  q.layers = layers;
  q.world = this;
  b2AABB box;
  box.lowerBound.Set(world.x - 0.001f, world.y - 0.001f);
  box.upperBound.Set(world.x + 0.001f, world.y + 0.001f);
  world_->QueryAABB(&q, box);
  return q.best;
}

bool PhysicsWorld::Validate() const {
  bool ok = QB_ASSERT(!world_->IsLocked());
  for (const Collider2D* c : colliders_)
    ok &= QB_ASSERT(c->slot_ < slots_.size() && slots_[c->slot_].collider == c);
  for (const BodyRec& r : bodies_)
    for (const Collider2D* c : r.colliders) {
      ok &= QB_ASSERT(std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end());
      ok &= QB_ASSERT(&c->gameObject() == r.object);
    }
  return ok;
}

}  // namespace platform
