#include "enemies/camel_ins.h"

#include <cmath>
#include <stdexcept>

#include "core/game_manager.h"
#include "enemies/camel_move.h"
#include "platform/log.h"

namespace game {

void CamelIns::Ins() {
  if (InsNum > MAX_INDEX) return;
  InsNum += 1;
  if (!CamelPrefab.at(Kind)) {
    // a scene without camels still changes its time of day
    engine().log().Error("CamelIns: no camel template to release");
    return;
  }
  ++waiting_;
  if (StartIsClear()) Release();
}

void CamelIns::Update() {
  if (waiting_ == 0) return;
  // once the game is over no camel walks any more
  if (GameManager::Instance(engine())->GameFin) {
    waiting_ = 0;
    return;
  }
  if (StartIsClear()) Release();
}

bool CamelIns::StartIsClear() const {
  for (const auto& camel : released_)
    if (const platform::GameObject* c = camel.get())
      if (std::fabs(c->transform().localPosition().x - startX_) < Spacing) return false;
  return true;
}

void CamelIns::Release() {
  --waiting_;
  if (!CamelPrefab.at(Kind)) {
    engine().log().Error("CamelIns: no camel template to release");
    Kind = 1 - Kind;
    return;
  }
  // at the template's own place, which lies on the walking line
  auto& clone = engine().Instantiate(CamelPrefab.at(Kind));
  startX_ = clone.transform().localPosition().x;
  released_.emplace_back(clone);
  auto* camel = clone.GetComponent<CamelMove>();
  if (!camel) throw std::runtime_error(clone.name() + " carries no CamelMove");
  camel->TopObj = TopObj;
  camel->Init();
  camel->Move();
  Kind = 1 - Kind;
}

}  // namespace game
