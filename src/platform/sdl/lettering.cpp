// Lettering: the game's face, found once, and lines set glyph by glyph (see WalkLine).
#include "platform/sdl/lettering.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/memory.h"
#include "platform/sdl/late_libs.h"

namespace platform {

namespace {
#ifdef __EMSCRIPTEN__
// a browser has no fontconfig: the page's data holds the font, at this path
std::string LookUpGameFont() { return "/fonts/game.ttf"; }
#else
std::string LookUpGameFont() {
  std::string found;
  const char* wanted[] = {"MotoyaLMaru", "sans-serif:lang=ja", "sans-serif"};
  if (!Fontconfig().Init()) return found;
  for (const char* name : wanted) {
    FcPattern* pat = Fontconfig().NameParse(reinterpret_cast<const FcChar8*>(name));
    Fontconfig().ConfigSubstitute(nullptr, pat, FcMatchPattern);
    Fontconfig().DefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = Fontconfig().FontMatch(nullptr, pat, &res);
    FcChar8* file = nullptr;
    if (match && Fontconfig().PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) found = reinterpret_cast<char*>(file);
    if (match) Fontconfig().PatternDestroy(match);
    Fontconfig().PatternDestroy(pat);
    if (!found.empty()) break;
  }
  // the path is all we keep; fontconfig's own tables can go
  Fontconfig().Fini();
  return found;
}
#endif

// Without any font that fontconfig knows (none installed, or its setup broken) every
// label would be blank: the build carries a copy of the game's face in its data
// folder, beside the program in the build tree or in share/quilbery/ once installed.
std::string FallbackFont() {
#ifdef QUILBERY_FALLBACK_FONT
  std::string base;
  if (char* b = SDL_GetBasePath()) {
    base = b;
    SDL_free(b);
  }
  for (const char* folder : {"data/fonts/", "../share/quilbery/fonts/"}) {
    std::string path = base + folder + QUILBERY_FALLBACK_FONT;
    if (SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb")) {
      SDL_RWclose(f);
      SDL_LogError(SDL_LOG_CATEGORY_APPLICATION,
                   "no font found through fontconfig: the labels are drawn with the game's own copy of its face; "
                   "install fonts-motoya-l-maruberi");
      return path;
    }
  }
#endif
  SDL_LogError(SDL_LOG_CATEGORY_APPLICATION,
               "no font found through fontconfig: the labels are not drawn; install fonts-motoya-l-maruberi");
  return "";
}
}  // namespace

std::string FindGameFont() {
  // looked up once, safely even when a start-up thread asks first
  static const std::string path = [] {
    std::string found = LookUpGameFont();
    return found.empty() ? FallbackFont() : found;
  }();
  return path;
}

TTF_Font* Lettering::FontFor(int px, int outline) {
  // One face for every size and outline: each opened face holds its own copy of the
  // font's tables (a few hundred kilobytes), and lettering is set only when a text
  // is first drawn at a size, so changing the size is no cost that matters.
  if (!font_ && !fontPath_.empty() && !fontTried_) {
    fontTried_ = true;
    if (!Ttf().WasInit()) Ttf().Init();
    long before = HeapInUse();
    font_ = Ttf().OpenFont(fontPath_.c_str(), px);
    fontSize_ = px;
    fontBytes_ = std::max(0L, HeapInUse() - before);
  }
  if (!font_) return nullptr;
  // a change of size empties the face's glyph cache: not made when it is no change
  if (px != fontSize_) {
    if (Ttf().SetFontSize(font_, px) != 0) return nullptr;
    fontSize_ = px;
  }
  if (Ttf().GetFontOutline(font_) != outline) Ttf().SetFontOutline(font_, outline);
  return font_;
}

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Lettering, laid out glyph by glyph. The game's face sets its Latin letters on a
// fixed pitch (it is a Japanese face: half a square each), which leaves holes around
// the narrow ones: "Qu i l bery". So a line is set here: a Latin glyph takes its
// inked width and an even gap, a space a fixed share of the size, the digits one
// common cell (a score counting up or a clock ticking keeps its width and does not
// wobble), and a full-width glyph (Japanese) the face's own advance, as it was drawn;
// so does a space beside one, which parts Japanese words as it always did.
// An outline eats into the gaps from both sides: some of it is added back, or small
// outlined words run together into one blot.
constexpr float kLetterGap = 0.08f, kLetterGapPerOutline = 0.25f;  // between the ink of two Latin glyphs
constexpr float kWordSpace = 0.30f, kWordSpacePerOutline = 1.0f;   // an ASCII space
constexpr float kNarrowAdvance = 0.75f;  // below this advance (of the size) a glyph is set by its ink
constexpr Uint32 kLatinEnd = 0x250;      // and below this code point too (the face's accented capitals are full width)

// The next code point of s at i (i moves past it); a broken sequence reads as U+FFFD,
// which the face draws as its box, as SDL_ttf did.
Uint32 NextCodePoint(std::string_view s, size_t& i) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned lead = at(i++);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (more == 0 || lead > 0xF4) return 0xFFFD;
  Uint32 cp = lead & (0x3Fu >> more);
  for (int k = 0; k < more; ++k) {
    if (i >= s.size() || (at(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (at(i++) & 0x3F);
  }
  static const Uint32 kLeast[] = {0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
  if (cp < kLeast[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

struct LineBox {
  int width = 0;
  int top = 0;     // how far the tallest glyph reaches above the face's line
  int height = 0;  // from that top to the lowest ink or the line's foot
};

// Walks the line in the font as set now (its size pt, no outline), calling
// place(code point, x, y) with where each glyph's own picture goes, its tallest
// glyph's top at lineTop. From the face's metrics alone, so the same walk serves to
// measure and then to draw, and nothing is held between them.
template <class Place>
LineBox WalkLine(TTF_Font* font, int pt, int outline, std::string_view text, int lineTop, Place&& place) {
  const int gap = std::max(1, static_cast<int>(std::lround(pt * kLetterGap + outline * kLetterGapPerOutline)));
  const int space = std::max(1, static_cast<int>(std::lround(pt * kWordSpace + outline * kWordSpacePerOutline)));
  const int ascent = Ttf().FontAscent(font);
  LineBox box;
  int foot = Ttf().FontHeight(font);
  int digitCell = 0;  // the widest digit's ink and a gap: found at the first digit
  int pen = 0;
  auto wide = [&](Uint32 cp, int advance) { return cp >= kLatinEnd && advance >= pt * kNarrowAdvance; };
  bool afterWide = false;
  for (size_t i = 0; i < text.size();) {
    const Uint32 cp = NextCodePoint(text, i);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (cp == ' ') {
      size_t peek = i;
      const Uint32 next = peek < text.size() ? NextCodePoint(text, peek) : 0;
      const bool beforeWide = next && Ttf().GlyphMetrics32(font, next, &minx, &maxx, &miny, &maxy, &advance) == 0 &&
                              wide(next, advance);
      if ((afterWide || beforeWide) && Ttf().GlyphMetrics32(font, ' ', &minx, &maxx, &miny, &maxy, &advance) == 0)
        pen += advance;
      else
        pen += space;
    } else if (Ttf().GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
      afterWide = wide(cp, advance);
      // a glyph's picture has its origin at its left unless its ink reaches further
      // left, and the line's top at its top unless its ink reaches above: SDL_ttf
      // moves the origin in by as much
      const int originX = std::max(0, -minx), above = std::max(0, maxy - ascent);
      const int ink = maxx - minx;
      int inkAt;  // where the ink's left edge goes
      if (ink <= 0 || afterWide) {
        inkAt = pen + minx;  // full width, or blank: as the face sets it
        pen += advance;
      } else if (cp >= '0' && cp <= '9') {
        if (!digitCell) {
          int d0, d1, dy0, dy1, da;
          for (Uint32 d = '0'; d <= '9'; ++d)
            if (Ttf().GlyphMetrics32(font, d, &d0, &d1, &dy0, &dy1, &da) == 0) digitCell = std::max(digitCell, d1 - d0);
          digitCell += gap;
        }
        inkAt = pen + (digitCell - ink) / 2;
        pen += digitCell;
      } else {
        inkAt = pen + gap / 2;
        pen += ink + gap;
      }
      place(cp, inkAt - minx - originX, lineTop - above);
      box.width = std::max(box.width, inkAt + std::max(ink, 0));
      box.top = std::max(box.top, above);
      foot = std::max(foot, ascent - miny);
    }
    box.width = std::max(box.width, pen);
  }
  box.height = box.top + foot;
  return box;
}

// One glyph in white, in the ARGB SDL_ttf renders blended glyphs in (nullptr when
// the face has nothing to draw for it).
SDL_Surface* GlyphPicture(TTF_Font* font, Uint32 cp) {
  SDL_Surface* g = Ttf().RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (!g || g->format->format == SDL_PIXELFORMAT_ARGB8888) return g;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(g);
  return argb;
}

// The glyph's coverage as the cache holds it, drawn now if it holds none (the face
// set to that size and outline).
GlyphCoverage CoverageOf(GlyphCache& cache, TTF_Font* font, Uint32 cp, int pt, int outline) {
  GlyphCoverage held;
  if (cache.Find(cp, pt, outline, held)) return held;
  SDL_Surface* g = GlyphPicture(font, cp);
  held = g ? cache.Add(cp, pt, outline, static_cast<const Uint32*>(g->pixels), g->w, g->h, g->pitch)
           : cache.Add(cp, pt, outline, nullptr, 0, 0, 0);
  SDL_FreeSurface(g);
  return held;
}

// Lays glyph g's coverage into the byte at shift of every pixel of to, at x, y.
// Glyphs that overlap (outlines of neighbours do) add up as layers of one colour
// would, so no seam shows where they meet.
void AddCoverage(const GlyphCoverage& g, SDL_Surface* to, int x, int y, int shift) {
  for (int gy = std::max(0, -y); gy < g.h && y + gy < to->h; ++gy) {
    const Uint8* src = g.alpha + static_cast<size_t>(gy) * g.w;
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + (y + gy) * to->pitch);
    for (int gx = std::max(0, -x); gx < g.w && x + gx < to->w; ++gx) {
      const Uint32 c = src[gx];
      Uint32& d = dst[x + gx];
      const Uint32 was = (d >> shift) & 255;
      d = (d & ~(Uint32{255} << shift)) | ((was + c - (was * c + 127) / 255) << shift);
    }
  }
}
}  // namespace

float Lettering::Aspect(std::string_view text, const TextStyle& s, int pixelHeight) {
  // the same size and outline as Render sets, walked without drawing
  const int pt = std::max(4, static_cast<int>(pixelHeight * 0.8f));
  TTF_Font* font = FontFor(pt, 0);
  if (!font) return -1;
  const int margin = s.outline.a > 0 ? std::max(0, static_cast<int>(std::lround(pt * s.outlineRatio))) : 0;
  const LineBox box = WalkLine(font, pt, margin, text, 0, [](Uint32, int, int) {});
  if (box.width <= 0) return 0;
  return static_cast<float>(box.width + 2 * margin) / static_cast<float>(box.height + 2 * margin);
}

SDL_Surface* Lettering::Render(const PictureAsset& p, int pixelHeight) {
  // the font's line is about 1.15 of its size in this face; aim the line at pixelHeight
  const int pt = std::max(4, static_cast<int>(pixelHeight * 0.8f));
  const TextStyle& s = p.style();
  TTF_Font* font = FontFor(pt, 0);
  if (!font) return nullptr;
  // the outline reaches this far past the fill
  const int margin = s.outline.a > 0 ? std::max(0, static_cast<int>(std::lround(pt * s.outlineRatio))) : 0;
  const LineBox box = WalkLine(font, pt, margin, p.text(), 0, [](Uint32, int, int) {});
  if (box.width <= 0) return nullptr;  // nothing to draw, as for an empty text
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, box.width + 2 * margin, box.height + 2 * margin, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  // The fill's coverage gathers in each pixel's lowest byte and the outline's in the
  // next; then both become the colours. An outlined glyph's picture is its fill's
  // grown by the outline on every side, so it goes where the fill went less that
  // growth. The walk reads the plain metrics, so the outline is set on the face only
  // to draw the glyphs kept for it that the cache does not hold, a few dozen at a
  // time (each switch empties the face's glyph cache).
  constexpr int kFill = 0, kLine = 8;
  struct Kept {
    Uint32 cp;
    int x, y, w, h;  // where the fill went, and its size
  } kept[48];
  int keptCount = 0;
  auto drawOutlines = [&] {
    if (!keptCount) return;
    bool outlined = false;
    for (int k = 0; k < keptCount; ++k) {
      const Kept& g = kept[k];
      GlyphCoverage line;
      if (!outlined && !glyphs_.Find(g.cp, pt, margin, line)) {
        Ttf().SetFontOutline(font, margin);
        outlined = true;
      }
      line = CoverageOf(glyphs_, font, g.cp, pt, margin);
      if (line.w > 0) AddCoverage(line, out, g.x - (line.w - g.w) / 2, g.y - (line.h - g.h) / 2, kLine);
    }
    if (outlined) Ttf().SetFontOutline(font, 0);
    keptCount = 0;
  };
  WalkLine(font, pt, margin, p.text(), box.top, [&](Uint32 cp, int x, int y) {
    const GlyphCoverage fill = CoverageOf(glyphs_, font, cp, pt, 0);
    if (fill.w <= 0) return;
    AddCoverage(fill, out, x + margin, y + margin, kFill);
    if (margin) {
      if (keptCount == static_cast<int>(std::size(kept))) drawOutlines();
      kept[keptCount++] = {cp, x + margin, y + margin, fill.w, fill.h};
    }
  });
  drawOutlines();
  // the fill laid over its outline, in straight (not premultiplied) alpha
  auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  const float fr = unit(s.color.r), fg = unit(s.color.g), fb = unit(s.color.b), fa = unit(s.color.a);
  const float lr = unit(s.outline.r), lg = unit(s.outline.g), lb = unit(s.outline.b), la = unit(s.outline.a);
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      const float top = ((row[x] >> kFill) & 255) / 255.0f * fa;
      const float under = ((row[x] >> kLine) & 255) / 255.0f * la * (1 - top);
      const float alpha = top + under;
      if (alpha <= 0) {
        row[x] = 0;
        continue;
      }
      auto mix = [&](float f, float l) { return Uint32{Byte((f * top + l * under) / alpha)}; };
      row[x] = (Uint32{Byte(alpha)} << 24) | (mix(fr, lr) << 16) | (mix(fg, lg) << 8) | mix(fb, lb);
    }
  }
  return out;
}

Lettering::~Lettering() {
  if (font_) Ttf().CloseFont(font_);
}

}  // namespace platform
