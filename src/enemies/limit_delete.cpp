/*
 * Frame time adds up only while IsCount is set; exceeding TimeLimit destroys the object.
 */
#include "enemies/limit_delete.h"

#include "platform/time.h"

namespace game {

void LimitDelete::Update() {
  if (!IsCount) return;
  TimeCounter += engine().time().deltaTime();
  if (TimeCounter > TimeLimit) engine().Destroy(gameObject());
}

}  // namespace game
