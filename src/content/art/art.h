#pragma once
// Every picture of the game, written as SVG text by code so that the art stays
// diffable and sharp at whatever size the window asks for.

#include <span>
#include <string>
#include <string_view>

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

// A picture-book fish (1..49 and 99), frame 0 or 1 (the tail flaps between
// them), facing left in a 160 x 100 view box; empty when out of range.
std::string FishSvg(int number, int frame);

}  // namespace content
