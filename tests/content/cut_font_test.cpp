// The web build's face is cut down to the characters of the text table, the fish's
// names and the sources' literals (tools/list_texts, tools/font_chars.py). Here every
// entry of both, and every line of lettering the scenes show as they are played in
// both languages, is looked up glyph by glyph in the cut face: a text put together at
// run time, or written where the list does not look, would be drawn as a box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/art/art.h"
#include "core/texts.h"
#include "menus/menu_world.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace {

#ifdef QUILBERY_CUT_FONT
std::vector<Uint32> CodePoints(const std::string& s) {
  std::vector<Uint32> out;
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    Uint32 cp = more ? lead & (0x3Fu >> more) : lead;
    for (int k = 1; k <= more && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += 1 + more;
  }
  return out;
}

struct Face {
  explicit Face(const char* path) : font(TTF_OpenFont(path, 24)) {}
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
  bool Has(Uint32 cp) const { return TTF_GlyphIsProvided32(font, cp) != 0; }
  TTF_Font* font;
};

// Every line of lettering a scene shows (its active texts), frame by frame, while it plays for a while
// and is driven through what `drive` does.
void Collect(std::set<std::string>& texts, const char* scene, const char* language,
             const std::function<void(menus_testing::MenuWorld&)>& drive, double seconds) {
  menus_testing::MenuWorld w(scene, language);
  auto look = [&] {
    w.engine.ForEachObjectOfType<platform::UIText>([&](platform::UIText& t) {
      if (!t.text.empty()) texts.insert(t.text);
    });
    w.engine.ForEachObjectOfType<platform::SpriteRenderer>([&](platform::SpriteRenderer& s) {
      const platform::PictureAsset* p = w.engine.assets().Find(s.picture);
      if (p && p->kind() == platform::PictureAsset::Kind::Text) texts.insert(p->text());
    });
  };
  look();
  if (drive) drive(w);
  for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
    w.Step();
    look();
  }
}

// what the scenes show in a language: the title, the mode and player choices, a
// game through its pause, help pages, end and result, the versus games, the book
std::set<std::string> ShownTexts(const char* language) {
  std::set<std::string> texts;
  Collect(texts, "TitleScene", language, {}, 6);
  Collect(texts, "StageSelect", language, {}, 3);
  Collect(texts, "GameScene", language,
          [](menus_testing::MenuWorld& w) {
            w.StepSeconds(4);
            w.Tap("Button_Pause");
            w.StepSeconds(1);
            w.Tap("Button_PoseHelp");
            for (int page = 0; page < 3; ++page) {
              w.StepSeconds(1);
              w.Tap("HelpNext");
            }
            w.StepSeconds(1);
            w.Key("back");
            w.StepSeconds(1);
            w.Key("back");
          },
          40);  // nobody shoots: the fish get away, the game ends, the result is shown
  Collect(texts, "GameScene2P", language, {}, 12);
  Collect(texts, "GameScene4P", language, {}, 12);
  Collect(texts, "Picturebook", language, {}, 3);
  return texts;
}
#endif

}  // namespace

TEST(CutFont, HoldsEveryCharacterTheScenesShowInBothLanguages) {
#ifndef QUILBERY_CUT_FONT
  GTEST_SKIP() << "no cut face in this build (pyftsubset, from Debian's fonttools, was not found)";
#else
  ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
  Face cut(QUILBERY_CUT_FONT), whole(QUILBERY_WHOLE_FONT);
  ASSERT_NE(cut.font, nullptr) << QUILBERY_CUT_FONT;
  ASSERT_NE(whole.font, nullptr) << QUILBERY_WHOLE_FONT;
  // the look-up tells them apart: a character no text has is in the whole face only
  ASSERT_TRUE(whole.Has(U'\u9B31'));
  ASSERT_FALSE(cut.Has(U'\u9B31'));
  // what the game puts together at run time: scores, clocks, counts, places
  std::string composed = "0123456789 /:.,-+%xP";
  for (const char* language : {"English", "Japanese"}) {
    const bool english = std::string(language) == "English";
    std::set<std::string> texts = ShownTexts(language);
    texts.insert(composed);
    for (const game::TextEntry& e : game::AllTexts()) texts.insert(english ? e.en : e.ja);
    for (const content::FishEntry& f : content::FishCatalogue()) texts.insert(english ? f.en : f.ja);
    size_t beyondAscii = 0;
    for (const std::string& t : texts)
      for (Uint32 cp : CodePoints(t)) {
        beyondAscii += cp >= 0x80;
        if (!cut.Has(cp)) {
          char code[16];
          std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
          ADD_FAILURE() << code << " of \"" << t << "\" (" << language << ") is not in the cut face";
        }
      }
    // the tour saw the scenes' own texts, not a blank world
    EXPECT_GT(texts.size(), 40u) << language;
    if (!english) {
      EXPECT_GT(beyondAscii, 200u) << "the Japanese texts were shown";
    }
  }
#endif
}
