// Writes one of the game's pictures as an SVG file: the build makes the desktop
// icon with it, so the installed icon is drawn by the same code as the game.
#include <cstdio>
#include <fstream>
#include <string>

#include "content/art/art.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_picture NAME FILE.svg\n");
    return 2;
  }
  std::string svg = content::ArtSvg(argv[1]);
  if (svg.empty()) {
    std::fprintf(stderr, "write_picture: no picture named %s\n", argv[1]);
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << svg;
  out.close();
  if (!out) {
    std::fprintf(stderr, "write_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
