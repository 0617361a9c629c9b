#pragma once
// 2D trigger physics on Box2D.
//
// Every collider is a sensor fixture. An object with a Rigidbody2D is a dynamic
// body (it falls with its gravity scale); any other object with a collider is a
// kinematic body that follows its transform. Contacts found during a step are
// delivered after the step, once per contact, to the behaviours of both objects.
// A disabled collider (or one on an inactive object) takes part in nothing.
// Colliders follow their object's position, scale and z turn (a drop turned to the
// barrel has a turned box); turns about x or y (mirroring) do not change them.
// Box2D is never touched from inside its callbacks: contacts are delivered after the
// step. A fixture's user data is a collider id (slot and generation), never a pointer.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

class b2World;
class b2Body;
class b2Fixture;

namespace platform {

class PhysicsWorld;

class Collider2D : public Component {
 public:
  enum class Shape { Box, Circle };
  static Collider2D& Box(GameObject& o, Vec2 size, Vec2 offset = {});
  static Collider2D& Circle(GameObject& o, float radius, Vec2 offset = {});
  Shape shape = Shape::Box;
  Vec2 size{1, 1};  // box: full width and height; circle: size.x is the radius
  Vec2 offset{};
  // Which pairs can touch at all: two colliders meet only when each one's category is
  // in the other's mask. The default meets everything.
  uint16_t category = 1;
  uint16_t mask = 0xFFFF;
  void setEnabled(bool on) override;
  bool OverlapPoint(Vec2 world) const;

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  b2Fixture* fixture_ = nullptr;
  Vec2 builtScale_{0, 0};
  uint64_t seq_ = 0;
  uint32_t slot_ = 0;  // in the world's table of colliders
};

class Rigidbody2D : public Component {
 public:
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float g);
  Vec2 velocity() const;
  void setVelocity(Vec2 v);

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  float gravityScale_ = 1;
};

struct TriggerContact {
  Ref<Collider2D> a, b;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Vec2 gravity = {0, -9.81f});
  ~PhysicsWorld();
  // bring bodies in line with objects and transforms (before steps and queries)
  void Sync();
  // one step; the contacts it found are appended to `contacts`
  void Step(float dt, std::vector<TriggerContact>& contacts);
  // The top-most enabled collider under a world point whose category is in `layers`
  // (nearest z, then newest). Touches ask only for their own layers: which of two
  // colliders at the same depth a query finds must not hang on the order they were made.
  Collider2D* OverlapPoint(Vec2 world, uint16_t layers = 0xFFFF);

  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void MarkDirty(GameObject* o);
  void ObjectRemoved(GameObject* o);
  b2Body* BodyOf(const GameObject* o) const;
  size_t bodyCount() const { return bodies_.size(); }
  // the tables agree: every collider in its slot, every body's colliders known (QB_ASSERT)
  bool Validate() const;

 private:
  struct BodyRec {
    GameObject* object;
    b2Body* body;
    Vec2 lastPos;  // where the body was put or found, to tell script moves from physics moves
    float lastTurn;
    std::vector<Collider2D*> colliders;
  };
  struct Slot {
    Collider2D* collider;
    uint32_t generation;
  };
  uintptr_t IdOf(const Collider2D& c) const;
  Collider2D* Resolve(uintptr_t id) const;
  BodyRec* Find(const GameObject* o);
  void Build(BodyRec& rec);
  void BuildFixture(BodyRec& rec, Collider2D* c);
  void Resize(BodyRec& rec, Collider2D* c, Vec3 scale);

  std::unique_ptr<b2World> world_;
  std::vector<BodyRec> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Slot> slots_;  // index = the id's slot; a freed slot's generation moves on
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> dirty_;
  uint64_t nextSeq_ = 1;
  class Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace platform
