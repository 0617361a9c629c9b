#pragma once
// Small builders the scenes and templates share, so every screen is made of the
// same parts: sprites, lettering in the game's style, UI pieces (layers, buttons,
// panels, texts of the table) and effects.
#include <functional>
#include <string>
#include <string_view>

#include "core/texts.h"
#include "platform/engine.h"
#include "platform/particles.h"

namespace content {

namespace palette {
inline constexpr unsigned kOutline = 0x2B2140;
inline constexpr unsigned kCream = 0xFFF6E0;
inline constexpr unsigned kOrange = 0xF5A623;
inline constexpr unsigned kYellow = 0xF8D34A;
inline constexpr unsigned kTeal = 0x3CC4B4;
inline constexpr unsigned kRed = 0xE8505B;
inline constexpr unsigned kPoison = 0x8E4FB8;
inline constexpr unsigned kLime = 0xB6E04A;
inline constexpr unsigned kSky = 0x4FB3E8;
// The versus seats' colours, by seat: Okabe and Ito's blue, vermillion, yellow and
// reddish purple, which stay apart under protanopia, deuteranopia and tritanopia as
// well as for normal sight.
inline constexpr unsigned kSeats[4] = {0x0072B2, 0xD55E00, 0xF0E442, 0xCC79A7};
}  // namespace palette

// What can touch what: fish and UFOs meet drops and the screen area, nothing else
// (fish never need to know about each other, nor drops about drops).
namespace layer {
inline constexpr uint16_t kEnemy = 1 << 1;
inline constexpr uint16_t kBullet = 1 << 2;
inline constexpr uint16_t kScreen = 1 << 3;
inline constexpr uint16_t kTouch = 1 << 4;  // found by point queries only
void Enemy(platform::Collider2D& c);
void Bullet(platform::Collider2D& c);
void Screen(platform::Collider2D& c);
void Touch(platform::Collider2D& c);
}  // namespace layer

// draw orders of the world, back to front
namespace order {
inline constexpr int kBackground = -100;
inline constexpr int kScenery = -50;
inline constexpr int kEnemies = 0;
inline constexpr int kUfo = 2;
inline constexpr int kBullets = 4;
inline constexpr int kTurret = 6;
inline constexpr int kEffects = 8;
inline constexpr int kPopups = 10;
inline constexpr int kTexts = 20;
}  // namespace order

platform::TextStyle Lettering(unsigned fill = palette::kCream, unsigned outline = palette::kOutline, float outlineRatio = 0.12f);

// A world sprite of SVG art, size in world units.
platform::SpriteRenderer& AddSprite(platform::GameObject& o, std::string_view art, platform::Vec2 size, int order);
// A child object carrying a sprite.
platform::GameObject& SpriteChild(platform::GameObject& parent, std::string name, std::string_view art,
                                  platform::Vec2 size, platform::Vec3 local, int order);
// World lettering (its width follows the text), height in world units.
platform::SpriteRenderer& AddLettering(platform::GameObject& o, std::string_view text, float height, int order,
                                       const platform::TextStyle& style);

// UI pieces on the reference screen (origin at its centre, y up).
platform::GameObject& UiObject(platform::GameObject& parent, std::string name, platform::Vec2 at);
platform::UIImage& UiImage(platform::GameObject& o, std::string_view art, platform::Vec2 size);
platform::UIText& UiText(platform::GameObject& o, std::string text, float size, platform::TextAlign align,
                         const platform::TextStyle& style);

// UI layers and buttons.
// A layer of UI (a canvas) drawn in this order among the others; under `parent` if given.
platform::GameObject& Layer(platform::Engine& e, const char* name, int order, platform::GameObject* parent = nullptr);
// A button of SVG art on o: `art` at rest, `art` + "_pressed" while held.
platform::UIButton& ArtButton(platform::GameObject& o, std::string_view art, platform::Vec2 size,
                              std::function<void()> onClick = {});
// A round button with an icon on it.
inline constexpr platform::Vec2 kRoundButton{100, 100};
platform::GameObject& IconButton(platform::GameObject& parent, std::string name, platform::Vec2 at, const char* icon,
                                 std::function<void()> onClick, platform::Vec2 size = kRoundButton);
// A wide button in the game's style with a label in both languages.
platform::GameObject& MenuButton(platform::GameObject& parent, std::string name, platform::Vec2 at,
                                 const char* art, platform::Vec2 size, game::TextId text,
                                 std::function<void()> onClick);
// The keyboard's focus mark (a MenuFocus shows it) round a wide button or a round
// one of this size.
void WideFocus(platform::GameObject& button, platform::Vec2 size);
void RoundFocus(platform::GameObject& button, platform::Vec2 size);

// Panels.
// A dim over the whole screen, wherever its panel stands: the help and developer
// pages sit 10 units up, and a dim moved with them left the bottom rows undimmed.
platform::GameObject& Dim(platform::GameObject& parent, float alpha);
// A scene's main camera: the reference view (20 x 11.25 units) kept at 16:9, the bars
// round a window of another shape in one colour for every scene.
platform::Camera& MainCamera(platform::Engine& e);
// A picture on its own object, turned by `turn` degrees.
platform::GameObject& Pic(platform::GameObject& parent, const char* name, const char* art, platform::Vec2 at,
                          platform::Vec2 size, float turn = 0);
// A short notice on the title, in the row of round buttons but left of them all (the
// developer's button too), on a plate that hides what lies under it; hidden until shown.
platform::GameObject& Notice(platform::GameObject& layer, const char* name, game::TextId text);
// A menu's panel with its heading along the top.
platform::GameObject& TitledPanel(platform::GameObject& parent, const char* name, platform::Vec2 at,
                                  const char* headName, game::TextId heading, float headSize);
// A page over the screen, on a layer of its own: the dim under it and its panel with
// the heading.
struct Page {
  platform::GameObject* page;
  platform::GameObject* panel;
};
Page DimmedPage(platform::Engine& e, const char* layerName, int order, const char* name, const char* panelName,
                const char* headName, game::TextId heading);

// Texts of the table.
// UI lettering of a text of the table: laid out in Japanese, its Localization shows
// the English on devices that are not Japanese; a text that says touch is in a mouse
// and keyboard's words where the player points so (PointerWords).
platform::UIText& LocalText(platform::GameObject& o, game::TextId text, float size,
                            platform::TextAlign align, const platform::TextStyle& style);
// Scene lettering of a text of the table, the same way: its Localization swaps in
// the English picture.
platform::SpriteRenderer& LocalLettering(platform::GameObject& o, game::TextId text, float height, int order,
                                         const platform::TextStyle& style);

// A one-shot burst of particles that plays as soon as it exists.
platform::ParticleSystem& AddBurst(platform::GameObject& o, std::string_view art, int count, platform::Color color,
                                   float speedMin, float speedMax, float sizeMin, float sizeMax, float life);

// A looping stream of particles that starts as soon as it exists (trails, sparkles).
platform::ParticleSystem& AddStream(platform::GameObject& o, std::string_view art, float rate, platform::Color color,
                                    float life, float sizeMin, float sizeMax);

}  // namespace content
