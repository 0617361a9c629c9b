#pragma once
#include "content/game_content.h"

namespace content {

// "Picturebook": the fish of the catalogue drift across; collected ones open their card.
void BuildPictureBook(platform::Engine& engine, const Settings& settings);
// A page for the developers: all fifty fish side by side at their size in play,
// each with its number and names (the contact sheet in docs/).
void BuildFishSheet(platform::Engine& engine, const Settings& settings);

}  // namespace content
