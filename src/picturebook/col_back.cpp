#include "picturebook/col_back.h"

namespace game {

void ColBack::BackStage() {
  // A direct load: the scene changes at the start of the next frame, without a fade.
  engine().LoadScene(Stage);
}

}  // namespace game
