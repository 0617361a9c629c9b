#pragma once
// The fish of the catalogue as the game uses them: their art names, the figures
// of the picture book, and the resources by path that lead to both.
#include <string>

#include "platform/engine.h"

namespace content {

// "fish_07_a" / "fish_07_b" (the two swimming frames); the octopus's first jet frame
std::string FishArt(int number, int frame);
// "card_07"
std::string CardArt(int number);

// Resources by path: "MoveFish/Fish07" (a picture-book figure), "Collect/Fish07"
// (its card) and "Anime/Fish34/Fish34_1" to "_4" (the octopus's jet frames).
void RegisterFishResources(platform::Engine& engine);

}  // namespace content
