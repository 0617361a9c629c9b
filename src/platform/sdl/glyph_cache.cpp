/*
 * Reduces drawn glyphs to one alpha byte a pixel, packed one after another in a shared buffer and
 * found again through a hash table of entry numbers. Find and Add build the same key and follow
 * the same probe, so they agree on where a glyph belongs. The first Add makes the table; until
 * then Find answers false.
 */
#include "platform/sdl/glyph_cache.h"

#include <algorithm>

namespace platform {

// Code point 0x41 at size 20 and outline 2 gives 0x4100140002.
uint64_t GlyphCache::Key(uint32_t codePoint, int size, int outline) {
  // code points need 21 bits; sizes and outlines are small
  return (uint64_t{codePoint} << 32) | (uint64_t{static_cast<uint16_t>(size)} << 16) | static_cast<uint16_t>(outline);
}

// the slot the key is in, or the empty one where it would go
size_t GlyphCache::Slot(uint64_t key) const {
  // The mask needs a power-of-two table, and the probe needs an empty slot to stop at when the key
  // is absent.
  const size_t mask = slots_.size() - 1;
  size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
  while (slots_[i] && entries_[slots_[i] - 1].key != key) i = (i + 1) & mask;
  return i;
}

bool GlyphCache::Find(uint32_t codePoint, int size, int outline, GlyphCoverage& out) const {
  if (slots_.empty() || size > mostSize_) return false;
  const uint32_t e = slots_[Slot(Key(codePoint, size, outline))];
  if (!e) return false;
  const Entry& entry = entries_[e - 1];
  out = {entry.w, entry.h, coverage_.data() + entry.at};
  return true;
}

// The vectors keep their capacity and the table its size, so refilling needs no new room.
void GlyphCache::Clear() {
  coverage_.clear();
  entries_.clear();
  std::fill(slots_.begin(), slots_.end(), 0u);
}

GlyphCoverage GlyphCache::Add(uint32_t codePoint, int size, int outline, const uint32_t* argb, int w, int h,
                              int pitch) {
  if (slots_.empty()) {
    coverage_.reserve(mostBytes_);
    entries_.reserve(mostGlyphs_);
    // For 768 glyphs this gives 2048 slots.
    size_t n = 1;
    while (n < 2 * mostGlyphs_) n *= 2;  // at most half full, so a look-up stops soon
    slots_.assign(n, 0u);
  }
  if (!argb || w <= 0 || h <= 0) w = h = 0;
  const size_t area = static_cast<size_t>(w) * h;
  std::vector<uint8_t>* into = &coverage_;
  if (area > mostBytes_ || size > mostSize_) {
    into = &spare_;  // held for this one use only
    into->clear();
  } else if (coverage_.size() + area > mostBytes_ || entries_.size() == mostGlyphs_) {
    Clear();
  }
  // Taken after any clearing above, so a glyph that forced one starts at 0.
  const size_t at = into->size();
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes, so rows are stepped through a byte pointer.
    const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(argb) + y * pitch);
    for (int x = 0; x < w; ++x) into->push_back(static_cast<uint8_t>(row[x] >> 24));
  }
  if (into == &coverage_) {
    const uint64_t key = Key(codePoint, size, outline);
    const size_t slot = Slot(key);
    if (!slots_[slot]) {
      entries_.push_back({key, w, h, at});
      slots_[slot] = static_cast<uint32_t>(entries_.size());
    }
  }
  return {w, h, into->data() + at};
}

}  // namespace platform
