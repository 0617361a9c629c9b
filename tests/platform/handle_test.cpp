// Weak references by generational handle: a target's slot serves the next target and
// never revives a reference to the old one.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/handle.h"
#include "support/world.h"

using namespace platform;

namespace {

TEST(Handles, AReleasedSlotServesTheNextTargetUnderANewGeneration) {
  EXPECT_FALSE(HandleTable::Live(HandleId{})) << "the empty handle names nothing";
  const HandleId a = HandleTable::Acquire();
  EXPECT_TRUE(HandleTable::Live(a));
  HandleTable::Release(a);
  EXPECT_FALSE(HandleTable::Live(a));
  const HandleId b = HandleTable::Acquire();
  EXPECT_EQ(b.slot, a.slot) << "the freed slot is taken first";
  EXPECT_NE(b.generation, a.generation);
  HandleTable::Release(a);  // a second release of the old target changes nothing
  EXPECT_TRUE(HandleTable::Live(b));
  HandleTable::Release(b);
  EXPECT_FALSE(HandleTable::Live(b));
}

TEST(Handles, ARefToARemovedObjectStaysEmptyWhenItsSlotAndItsMemoryAreReused) {
  const std::uint32_t before = HandleTable::liveCount();
  {
    testing_support::World w;
    Engine& e = w.engine;
    GameObject* old = nullptr;
    e.Build([&] {
      old = &e.CreateObject("Old");
      old->AddComponent<SpriteRenderer>();
    });
    Ref<GameObject> toOld(old);
    Ref<SpriteRenderer> toSprite(old->GetComponent<SpriteRenderer>());
    e.Destroy(*old);
    w.Step();
    GameObject* fresh = nullptr;
    e.Build([&] {
      fresh = &e.CreateObject("Fresh");
      fresh->AddComponent<SpriteRenderer>();
    });
    // the allocator often hands the same memory back: the handle tells them apart
    EXPECT_FALSE(toOld);
    EXPECT_FALSE(toSprite);
    EXPECT_EQ(Ref<GameObject>(fresh).get(), fresh);
    EXPECT_FALSE(toOld == Ref<GameObject>(fresh));
  }
  EXPECT_EQ(HandleTable::liveCount(), before) << "every object and component gave its slot back";
}

}  // namespace
