#include "enemies/camel_ins.h"

#include "platform/log.h"

#include <stdexcept>

#include "enemies/camel_move.h"

namespace game {

void CamelIns::Ins() {
  if (InsNum > MAX_INDEX) return;
  InsNum += 1;
  if (!CamelPrefab.at(Kind)) {
    // a scene without camels still changes its time of day
    engine().log().Error("CamelIns: no camel template to release");
    return;
  }
  // at the template's own place, which lies on the walking line
  auto& clone = engine().Instantiate(CamelPrefab.at(Kind));
  auto* camel = clone.GetComponent<CamelMove>();
  if (!camel) throw std::runtime_error(clone.name() + " carries no CamelMove");
  camel->TopObj = TopObj;
  camel->Init();
  camel->Move();
  Kind = 1 - Kind;
}

}  // namespace game
