/*
 * Fades to the scene named in Stage when called.
 */
#include "picturebook/col_back.h"

#include "menus/fade_manager.h"

namespace game {

void ColBack::BackStage() { FadeManager::Instance(engine())->LoadLevel(Stage, FADE_INTERVAL); }

}  // namespace game
