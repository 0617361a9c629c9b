#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/art/art.h"
#include "platform/assets.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  Surface s(IMG_LoadSizedSVG_RW(rw, w, h), &SDL_FreeSurface);
  SDL_RWclose(rw);
  return s;
}

Uint8 AlphaAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 px = 0;
  SDL_memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Uint8 r, g, b, a;
  SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
  return a;
}

// Mean x of the pure white pixels (eye whites), as a share of the width: the
// eyes are how we tell which way a creature faces. -1 when the eyes are shut.
double WhiteCentreX(SDL_Surface* s) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
      Uint32 px = 0;
      SDL_memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
      Uint8 r, g, b, a;
      SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
      if (r > 250 && g > 250 && b > 250 && a > 250) sum += x, ++n;
    }
  }
  return n == 0 ? -1.0 : sum / n / s->w;
}

// The tag structure of a document: every opened tag is closed in order.
::testing::AssertionResult Balanced(const std::string& svg) {
  std::vector<std::string> open;
  for (size_t i = svg.find('<'); i != std::string::npos; i = svg.find('<', i + 1)) {
    const size_t end = svg.find('>', i);
    if (end == std::string::npos) return ::testing::AssertionFailure() << "unclosed '<' at " << i;
    const bool closing = svg[i + 1] == '/', selfClosing = svg[end - 1] == '/';
    const size_t from = i + (closing ? 2 : 1);
    const std::string tag = svg.substr(from, svg.find_first_of(" />", from) - from);
    if (closing) {
      if (open.empty() || open.back() != tag)
        return ::testing::AssertionFailure() << "</" << tag << "> does not match";
      open.pop_back();
    } else if (!selfClosing) {
      open.push_back(tag);
    }
  }
  if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> left open";
  return ::testing::AssertionSuccess();
}

content::ArtInfo InfoOf(const std::string& name) {
  for (const content::ArtInfo& info : content::ArtNames())
    if (name == info.name) return info;
  return {"", 0, 0};
}

std::vector<std::string> FishNumbers() {
  std::vector<std::string> all;
  for (int n = 1; n <= 49; ++n) all.push_back(std::to_string(n));
  all.push_back("99");
  return all;
}

TEST(Art, EveryPictureIsWellFormedAndRasterisesAtTwoSizes) {
  ASSERT_GE(content::ArtNames().size(), 45u);
  std::set<std::string> seen;
  for (const content::ArtInfo& info : content::ArtNames()) {
    SCOPED_TRACE(info.name);
    EXPECT_TRUE(seen.insert(info.name).second) << "listed twice";
    const std::string svg = content::ArtSvg(info.name);
    ASSERT_EQ(svg.rfind("<svg", 0), 0u);
    const std::string box = "viewBox=\"0 0 " + std::to_string(info.width) + ' ' +
                            std::to_string(info.height) + '"';
    EXPECT_NE(svg.find(box), std::string::npos);
    EXPECT_TRUE(Balanced(svg));
    for (const double scale : {1.0, 0.4}) {
      const int w = std::max(1, static_cast<int>(info.width * scale));
      const int h = std::max(1, static_cast<int>(info.height * scale));
      Surface s = Rasterise(svg, w, h);
      ASSERT_TRUE(s) << IMG_GetError();
      ASSERT_EQ(s->w, w);
      int inked = 0;
      for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) inked += AlphaAt(s.get(), x, y) > 0;
      EXPECT_GT(inked, w * h / 100) << "nearly empty at " << w << "x" << h;
    }
  }
  EXPECT_TRUE(content::ArtSvg("no_such_picture").empty());
}

// The game turns, places and flips these pictures assuming which way they point.
TEST(Art, PicturesPointTheWayTheGameExpects) {
  struct Probe {
    const char* name;
    int x, y;
    bool inked;
  };
  const Probe probes[] = {
      {"turret_barrel", 232, 40, true},  // the needle tip, on the right
      {"turret_barrel", 232, 14, false},
      {"turret_barrel", 48, 40, true},   // the hinge the game rotates about
      {"turret_base", 100, 30, true},    // the mount on top
      {"turret_base", 100, 6, false},
      {"bullet", 20, 9, true},           // the drop's tip is up
      {"bullet", 6, 10, false},
      {"bullet", 6, 44, true},
      {"marker", 30, 60, true},          // the post stands in the middle
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
    const content::ArtInfo info = InfoOf(p.name);
    Surface s = Rasterise(content::ArtSvg(p.name), info.width, info.height);
    ASSERT_TRUE(s);
    EXPECT_EQ(AlphaAt(s.get(), p.x, p.y) > 100, p.inked);
  }
  // Everything that swims or walks faces left: its eyes are in the left part.
  for (const char* name : {"fish_good_1_a", "fish_good_2_b", "fish_good_3_a", "fish_bad_1_a",
                           "fish_bad_2_b", "puffer_a", "camel_walk_1", "camelb_walk_2", "camel_fall_1"}) {
    const content::ArtInfo info = InfoOf(name);
    Surface s = Rasterise(content::ArtSvg(name), info.width, info.height);
    ASSERT_TRUE(s) << name;
    const double eyes = WhiteCentreX(s.get());
    EXPECT_GE(eyes, 0.0) << name;
    EXPECT_LT(eyes, 0.38) << name;
  }
}

TEST(Art, CatalogueFishAreDistinctAndFlapTheirTails) {
  std::set<std::string> texts;
  for (const std::string& number : FishNumbers()) {
    SCOPED_TRACE("fish " + number);
    const int n = std::stoi(number);
    const std::string a = content::FishSvg(n, 0), b = content::FishSvg(n, 1);
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(Balanced(a));
    texts.insert(a);
    Surface s = Rasterise(a, 160, 100);
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_LT(WhiteCentreX(s.get()), 0.38);  // a happy, shut-eyed fish gives -1
    // its card, and the names the game draws it by
    const std::string card = content::FishCardSvg(n);
    EXPECT_TRUE(Balanced(card));
    EXPECT_TRUE(Rasterise(card, 240, 180)) << IMG_GetError();
    EXPECT_EQ(content::ArtSvg("card_" + std::string(n < 10 ? "0" : "") + number), card);
    EXPECT_EQ(content::ArtSvg("fish_" + std::string(n < 10 ? "0" : "") + number + "_b"), b);
  }
  EXPECT_TRUE(content::FishCardSvg(50).empty());
  EXPECT_TRUE(content::ArtSvg("card_50").empty());
  EXPECT_TRUE(content::ArtSvg("fish_7_a").empty());
  EXPECT_EQ(texts.size(), FishNumbers().size());
  const std::pair<int, int> outside[] = {{0, 0}, {50, 0}, {98, 0}, {100, 0}, {1, 2}, {1, -1}};
  for (const auto& [number, frame] : outside)
    EXPECT_TRUE(content::FishSvg(number, frame).empty()) << number << "/" << frame;
}

}  // namespace

// A picture's shape is read from the table of pictures, without writing its SVG; it is
// the shape its SVG has, and pictures outside the table (the picture book's) still
// take theirs from the SVG.
TEST(Art, PicturesTakeTheirShapeFromTheTableWithoutWritingTheirSvg) {
  int written = 0;
  platform::Assets withTable, fromSvg;
  withTable.SetSvgSource([&](std::string_view n) {
    ++written;
    return content::ArtSvg(n);
  });
  withTable.SetAspectSource([](std::string_view n) { return content::ArtAspect(n); });
  fromSvg.SetSvgSource([](std::string_view n) { return content::ArtSvg(n); });
  for (const content::ArtInfo& a : content::ArtNames())
    EXPECT_FLOAT_EQ(withTable.Find(withTable.Svg(a.name))->aspect(), fromSvg.Find(fromSvg.Svg(a.name))->aspect()) << a.name;
  EXPECT_EQ(written, 0);
  for (const char* book : {"fish_07_a", "card_12", "no_such_picture"}) {
    EXPECT_FLOAT_EQ(withTable.Find(withTable.Svg(book))->aspect(), fromSvg.Find(fromSvg.Svg(book))->aspect()) << book;
    EXPECT_EQ(content::ArtAspect(book), 0.0f) << book;
  }
  EXPECT_EQ(written, 3);
}
