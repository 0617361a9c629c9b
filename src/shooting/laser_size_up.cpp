/*
 * On touching either tag, sets the scale to a fixed value, so repeated touches do not add up.
 */
#include "shooting/laser_size_up.h"

#include "platform/physics.h"

namespace game {

void LaserSizeUp::OnTriggerEnter2D(platform::Collider2D& other) {
  const platform::GameObject& o = other.gameObject();
  if (o.CompareTag(TAG_ENEMY) || o.CompareTag(TAG_HART))
    transform().setLocalScale({GROWN_SCALE, GROWN_SCALE, GROWN_SCALE});
}

}  // namespace game
