// Writes every text the game can show, one a line: each entry of the text table in
// English and in Japanese, and the picture book's fish names in both. The build cuts
// the web's face down to these characters (with tools/font_chars.py).
#include <cstdio>
#include <fstream>

#include "content/art/art.h"
#include "core/texts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: list_texts FILE\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  for (const game::TextEntry& e : game::AllTexts()) out << e.en << '\n' << e.ja << '\n';
  for (const content::FishEntry& f : content::FishCatalogue()) out << f.en << '\n' << f.ja << '\n';
  out.close();
  if (!out) {
    std::fprintf(stderr, "list_texts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
