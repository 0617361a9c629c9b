#pragma once
// Every picture of the game, written as SVG text by code so that the art stays
// diffable and sharp at whatever size the window asks for.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct ArtInfo {
  const char* name;
  int width;   // the SVG's view box size, in its own units
  int height;
};

// Every named picture, in a fixed order.
std::span<const ArtInfo> ArtNames();

// The full SVG document of a named picture; empty for an unknown name.
std::string ArtSvg(std::string_view name);

// Its view box's width / height, from the table of named pictures (0 for a name
// not in it: the picture book's fish, or an unknown one).
float ArtAspect(std::string_view name);

// A picture-book fish (1..49 and 99), frame 0 or 1 (the tail flaps between
// them), facing left in a 160 x 100 view box; empty when out of range.
std::string FishSvg(int number, int frame);

// The large card of a picture-book fish: the fish in a framed window, its number
// in a badge, and a plate below for its name (480 x 360); empty when out of range.
std::string FishCardSvg(int number);

enum class FishRole { Good, Bad, Poison, Octopus, Golden };
struct FishEntry {
  int number;
  FishRole role;
  std::string en, ja;  // its name in English and in Japanese
};
// The fifty fish of the picture book in book order: 1 to 49, then 99.
const std::vector<FishEntry>& FishCatalogue();
const FishEntry* FindCatalogueFish(int number);

}  // namespace content
