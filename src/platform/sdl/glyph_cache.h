#pragma once
// The coverage of glyphs already drawn, by code point, size and outline. The game's
// one face is set to a new size or outline for nearly every text, and SDL_ttf empties
// its own glyph cache at each such change, so every text loaded, hinted and (for its
// outline) stroked each glyph again: a score counting up set the same few digits
// afresh at every step. Only the coverage is kept, a byte a pixel, in room taken once
// (adding a glyph allocates nothing); when the room is full, all of it is let go of
// and filled again.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct GlyphCoverage {
  int w = 0, h = 0;               // 0 x 0: the face draws nothing for it
  const uint8_t* alpha = nullptr;  // w x h, row by row; valid until the next Add
};

class GlyphCache {
 public:
  // Glyphs of sizes up to mostSize are held: the lettering set again and again (scores,
  // clocks, counts) is small, and a title's large glyphs would take most of the room.
  explicit GlyphCache(size_t mostBytes = 128 * 1024, size_t mostGlyphs = 768, int mostSize = 40)
      : mostBytes_(mostBytes), mostGlyphs_(mostGlyphs), mostSize_(mostSize) {}
  // false when it is not held
  bool Find(uint32_t codePoint, int size, int outline, GlyphCoverage& out) const;
  // Holds the coverage of a glyph picture whose top byte is its alpha (w x h pixels,
  // pitch in bytes; nullptr or no size: nothing to draw) and gives it back. A glyph
  // of a larger size than it holds, or larger than the whole room, is given back but
  // not held.
  GlyphCoverage Add(uint32_t codePoint, int size, int outline, const uint32_t* argb, int w, int h, int pitch);
  // what it holds (the room it took is only touched as it fills)
  size_t bytes() const { return coverage_.size() + entries_.size() * sizeof(Entry) + slots_.size() * 4; }
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t key;
    int w, h;
    size_t at;  // in coverage_
  };
  static uint64_t Key(uint32_t codePoint, int size, int outline);
  size_t Slot(uint64_t key) const;
  void Clear();
  size_t mostBytes_, mostGlyphs_;
  int mostSize_;
  std::vector<uint8_t> coverage_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;  // open addressing: entry index + 1, 0 for none
  std::vector<uint8_t> spare_;   // where a glyph not held is given back from
};

}  // namespace platform
