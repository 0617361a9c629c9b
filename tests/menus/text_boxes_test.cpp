// The texts of a screen keep to their own places: drawn in the game's own face at the
// window sizes players meet, in both languages, no two texts of a help page, the
// result or the picture book overlap or touch, and a text given a box stays inside it.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/art/art.h"
#include "core/records.h"
#include "flow/game_over_text.h"
#include "menu_world.h"
#include "menus/help_panel.h"
#include "picturebook/card_caption.h"
#include "picturebook/col_panel.h"
#include "platform/sdl/lettering.h"
#include "platform/sdl/software_renderer.h"

using namespace platform;
using menus_testing::MenuWorld;

namespace {

constexpr float kFigureLeading = 0.15f;  // of a line, above and below a figure's ink

struct Drawn {
  std::string name, text;
  PixelRect at;
  float size;  // the height of one of its lines, in output pixels
};

std::string PathOf(GameObject& o) { return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name(); }

// the texts drawn last frame under the root, where they were drawn; each boxed one
// checked against its box
std::vector<Drawn> TextsUnder(Engine& e, GameObject& root) {
  std::vector<Drawn> out;
  const float refScale = std::min(e.renderer()->width() / kReferenceWidth, e.renderer()->height() / kReferenceHeight);
  std::vector<GameObject*> open{&root};
  while (!open.empty()) {
    GameObject* o = open.back();
    open.pop_back();
    if (!o->activeInHierarchy()) continue;
    for (auto* c : o->children()) open.push_back(c);
    auto* t = o->GetComponent<UIText>();
    if (!t || !t->enabled() || t->drawn().w <= 0) continue;
    Drawn d{PathOf(*o), t->text, t->drawn(), t->layout().fontSize * refScale * std::abs(o->transform().lossyScale().y)};
    // figures stand a cap's height tall in their line, with none of its room for
    // ascenders and descenders inked: measured by what they ink
    if (t->text.find_first_not_of("0123456789:") == std::string::npos) {
      const float unused = kFigureLeading * d.size;
      d.at.y += unused;
      d.at.h -= 2 * unused;
    }
    // the digits of one figure (the clock's: an object made of texts alone) are one
    // text to the eye
    GameObject* up = o->parent();
    bool figure = up && up != &root && !up->GetComponent<UIText>();
    if (figure)
      for (auto* c : up->children()) figure = figure && c->GetComponent<UIText>() && c->children().empty();
    if (figure && !out.empty() && out.back().name.rfind(PathOf(*up) + "/", 0) == 0) {
      Drawn& whole = out.back();
      const float right = std::max(whole.at.x + whole.at.w, d.at.x + d.at.w);
      const float bottom = std::max(whole.at.y + whole.at.h, d.at.y + d.at.h);
      whole.at.x = std::min(whole.at.x, d.at.x);
      whole.at.y = std::min(whole.at.y, d.at.y);
      whole.at.w = right - whole.at.x;
      whole.at.h = bottom - whole.at.y;
      whole.text = d.text + whole.text;
    } else {
      out.push_back(d);
    }
    if (t->box.x <= 0) continue;
    // the box around the object's place, in output pixels, at the object's scale
    const PixelRect at = t->drawn();
    const Vec3 s = o->transform().lossyScale();
    const Vec2 ref = e.ScreenPositionOf(*o);  // on the reference screen, from its top left
    const Vec2 centre{(e.renderer()->width() - kReferenceWidth * refScale) / 2 + ref.x * refScale,
                      (e.renderer()->height() - kReferenceHeight * refScale) / 2 + ref.y * refScale};
    const float w = t->box.x * refScale * std::abs(s.x), h = t->box.y * refScale * std::abs(s.y);
    const float left = t->align == TextAlign::Left ? centre.x : t->align == TextAlign::Right ? centre.x - w : centre.x - w / 2;
    constexpr float kSlack = 1;  // a pixel of rounding
    EXPECT_GE(at.x, left - kSlack) << PathOf(*o) << " \"" << t->text << "\" leaves its box on the left";
    EXPECT_LE(at.x + at.w, left + w + kSlack) << PathOf(*o) << " \"" << t->text << "\" leaves its box on the right";
    if (h > 0) {
      EXPECT_GE(at.y, centre.y - h / 2 - kSlack) << PathOf(*o) << " \"" << t->text << "\" leaves its box at the top";
      EXPECT_LE(at.y + at.h, centre.y + h / 2 + kSlack) << PathOf(*o) << " \"" << t->text << "\" leaves its box at the foot";
    }
  }
  return out;
}

// Two texts run into each other when they come closer than a quarter of the larger
// one's line: nearer than that, two texts read as one (a heading that wrapped onto a
// second line stood a pixel or two above the note under it, and passed when only
// overlapping counted).
bool TooClose(const Drawn& a, const Drawn& b) {
  const float gap = 0.25f * std::max(a.size, b.size);
  return a.at.x - gap < b.at.x + b.at.w && b.at.x < a.at.x + a.at.w + gap && a.at.y - gap < b.at.y + b.at.h &&
         b.at.y < a.at.y + a.at.h + gap;
}

void ExpectApart(Engine& e, const char* root) {
  GameObject* r = e.Find(root);
  ASSERT_NE(r, nullptr) << root;
  std::vector<Drawn> texts = TextsUnder(e, *r);
  EXPECT_GE(texts.size(), 2u) << root << ": the screen shows its texts";
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(TooClose(texts[i], texts[j]))
          << "\"" << texts[i].text << "\" (" << texts[i].name << ") runs into \"" << texts[j].text << "\" ("
          << texts[j].name << "): rows " << texts[i].at.y << "-" << texts[i].at.y + texts[i].at.h << " and "
          << texts[j].at.y << "-" << texts[j].at.y + texts[j].at.h;
}

enum class Screen { HelpPage1, HelpPage2, Result, Book, BookCards };

// the world on the screen, drawn into an output of that size
void Show(MenuWorld& w, Screen screen) {
  auto& e = w.engine;
  switch (screen) {
    case Screen::HelpPage1:
    case Screen::HelpPage2: {
      auto* help = e.FindObjectOfType<game::HelpPanel>();
      help->Ondisplay();
      w.StepSeconds(1.3);
      if (screen == Screen::HelpPage2) help->PageChange();
      w.Step();
      ExpectApart(e, "HelpPanel");
      break;
    }
    case Screen::Result:
      w.StartPlaying();
      e.FindObjectOfType<game::GameOverText>()->Finish();
      w.StepSeconds(6);
      ASSERT_EQ(w.gm().PlayState, game::State::RESULT);
      ExpectApart(e, "ResultLayer");
      break;
    case Screen::Book: {
      // the first visit: the help stands on the card
      w.StepSeconds(1.5);
      ExpectApart(e, "BookLayer");
      ExpectApart(e, "CardLayer");
      // and leaves the page's texts in sight (the found line stood under its top edge)
      game::FishCard card = game::FindFishCard(e);
      const float refScale = std::min(e.renderer()->width() / kReferenceWidth, e.renderer()->height() / kReferenceHeight);
      const Vec2 at = e.ScreenPositionOf(*card.object);
      const Vec2 size = card.image->size * refScale;
      const float left = (e.renderer()->width() - kReferenceWidth * refScale) / 2 + at.x * refScale - size.x / 2;
      const float top = (e.renderer()->height() - kReferenceHeight * refScale) / 2 + at.y * refScale - size.y / 2;
      const Drawn cardAt{"FishPanel", "", {left, top, size.x, size.y}, 0};
      for (const Drawn& t : TextsUnder(e, *e.Find("BookLayer")))
        EXPECT_FALSE(TooClose(t, cardAt)) << "\"" << t.text << "\" (" << t.name << ") lies under the card";
      break;
    }
    case Screen::BookCards: {
      // every card, its name and its other name, as a touch on its fish opens it
      game::FishCard card = game::FindFishCard(e);
      auto* caption = card.object->GetComponent<game::CardCaption>();
      card.panel->Hit();
      w.StepSeconds(1.5);
      for (const auto& entry : caption->Entries) {
        card.image->picture = entry.picture;
        w.Step();
        SCOPED_TRACE(entry.first);
        ExpectApart(e, "CardLayer");
      }
      break;
    }
  }
}

}  // namespace

TEST(TextBoxes, NoTwoTextsOfAScreenRunIntoEachOther) {
  if (FindGameFont().empty()) GTEST_SKIP() << "no game font on this system";
  if (!TTF_WasInit()) TTF_Init();
  struct Case {
    Screen screen;
    const char* scene;
    const char* name;
  } cases[] = {
      {Screen::HelpPage1, "TitleScene", "help page 1"}, {Screen::HelpPage2, "TitleScene", "help page 2"},
      {Screen::Result, "GameScene", "result"},          {Screen::Book, "Picturebook", "picture book"},
      {Screen::BookCards, "Picturebook", "the book's cards"},
  };
  struct Size {
    int w, h;
  } sizes[] = {{648, 488}, {1334, 750}, {1920, 1080}};
  for (const Case& c : cases)
    for (const Size& size : sizes)
      for (const char* language : {"English", "Japanese"}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h) + " in " +
                     language);
        MenuWorld w("TitleScene", language);
        if (c.screen == Screen::BookCards) w.engine.store().SetInt(game::records::FIRST, 1);
        auto renderer = SoftwareRenderer::Offscreen(size.w, size.h, [](std::string_view n) { return content::ArtSvg(n); });
        ASSERT_TRUE(renderer);
        w.engine.SetRenderer(renderer.get());
        w.engine.SetDrawing(true);
        if (std::string(c.scene) != "TitleScene") {
          w.engine.LoadScene(c.scene);
          w.Step();
        }
        Show(w, c.screen);
        w.engine.SetRenderer(nullptr);
      }
}
