/*
 * Builds the small parts that scenes and menus are put together from: collision layers, sprites,
 * lettering, particles, UI pictures, buttons, panels and the main camera. The larger helpers stack
 * the smaller ones: a page makes a layer, a dim and a titled panel, and each of these ends in a
 * child object with a picture or text on it. Objects and pictures come from the engine reached
 * through the object or parent passed in, so nothing is kept here between calls. Most helpers
 * return a reference to what they added, so that the caller can adjust it further.
 */
#include "content/kit.h"

#include <utility>

#include "core/define.h"
#include "menus/localization.h"
#include "menus/menu_focus.h"
#include "menus/ratio_camera.h"
#include "platform/particles.h"

namespace content {

using namespace platform;

namespace layer {
// Each pairing is written on both sides: this mask names kBullet and kScreen, and Bullet and
// Screen each name kEnemy. Change one side and the other has to follow. Bullets and the screen
// area don't name each other.
void Enemy(Collider2D& c) {
  c.category = kEnemy;
  c.mask = kBullet | kScreen;
}
void Bullet(Collider2D& c) {
  c.category = kBullet;
  c.mask = kEnemy;
}
void Screen(Collider2D& c) {
  c.category = kScreen;
  c.mask = kEnemy;
}
// The empty mask names no category to collide with, so touch areas stay out of the hits between
// bullets and enemies.
void Touch(Collider2D& c) {
  c.category = kTouch;
  c.mask = 0;
}
}  // namespace layer

TextStyle Lettering(unsigned fill, unsigned outline, float outlineRatio) {
  TextStyle s;
  s.color = Color::Hex(fill);
  s.outline = Color::Hex(outline);
  s.outlineRatio = outlineRatio;
  return s;
}

SpriteRenderer& AddSprite(GameObject& o, std::string_view art, Vec2 size, int order) {
  return o.AddComponent<SpriteRenderer>(o.engine().assets().Svg(art), size, order);
}

GameObject& SpriteChild(GameObject& parent, std::string name, std::string_view art, Vec2 size, Vec3 local, int order) {
  GameObject& o = parent.engine().CreateObject(std::move(name), &parent);
  o.transform().setLocalPosition(local);
  AddSprite(o, art, size, order);
  return o;
}

SpriteRenderer& AddLettering(GameObject& o, std::string_view text, float height, int order, const TextStyle& style) {
  return o.AddComponent<SpriteRenderer>(o.engine().assets().Text(text, style), Vec2{0, height}, order);
}

GameObject& UiObject(GameObject& parent, std::string name, Vec2 at) {
  GameObject& o = parent.engine().CreateObject(std::move(name), &parent);
  o.transform().setLocalPosition({at.x, at.y, 0});
  return o;
}

UIImage& UiImage(GameObject& o, std::string_view art, Vec2 size) {
  return o.AddComponent<UIImage>(o.engine().assets().Svg(art), size);
}

UIText& UiText(GameObject& o, std::string text, float size, TextAlign align, const TextStyle& style) {
  auto& t = o.AddComponent<UIText>(std::move(text), size, align);
  t.style = style;
  return t;
}

// One puff: the steady rate is 0 and the single burst at time 0 releases `count` particles, which
// is also the cap. Lifetimes spread from 60% of `life` up to `life`, so a life of 1 gives 0.6 to
// 1. The tint over life is white at both ends, leaving the hue to `color`.
ParticleSystem& AddBurst(GameObject& o, std::string_view art, int count, Color color, float speedMin, float speedMax,
                         float sizeMin, float sizeMax, float life) {
  auto& p = o.AddComponent<ParticleSystem>();
  p.picture = o.engine().assets().Svg(art);
  p.sortingOrder = order::kEffects;
  p.playOnAwake = true;
  p.duration = 0.1f;
  p.rateOverTime = 0;
  p.bursts = {{0, count}};
  p.maxParticles = count;
  p.startColor = color;
  p.startSpeed = {speedMin, speedMax};
  p.startSize = {sizeMin, sizeMax};
  p.startLifetime = {life * 0.6f, life};
  p.drag = 2.5f;
  p.colorStart = Color::White(1);
  p.colorEnd = Color::White(0);
  p.sizeStart = 1;
  p.sizeEnd = 0.4f;
  return p;
}

ParticleSystem& AddStream(GameObject& o, std::string_view art, float rate, Color color, float life, float sizeMin,
                          float sizeMax) {
  auto& p = o.AddComponent<ParticleSystem>();
  p.picture = o.engine().assets().Svg(art);
  p.sortingOrder = order::kEffects;
  p.playOnAwake = true;
  p.looping = true;
  p.rateOverTime = rate;
  // No particle outlives `life`, so about rate times life are alive at once; the 4 are spare. A
  // rate of 10 and a life of 1.5 give 15 + 4 = 19.
  p.maxParticles = static_cast<int>(rate * life) + 4;
  p.startLifetime = {life * 0.6f, life};
  p.startSize = {sizeMin, sizeMax};
  p.startColor = color;
  return p;
}

GameObject& Layer(Engine& e, const char* name, int order, GameObject* parent) {
  auto& o = e.CreateObject(name, parent);
  o.AddComponent<UILayer>().sortOrder = order;
  return o;
}

// Needs two pictures for each art name: "round_button" also asks for "round_button_pressed". The
// image is added first because the button takes its normal picture from it.
UIButton& ArtButton(GameObject& o, std::string_view art, Vec2 size, std::function<void()> onClick) {
  auto& img = UiImage(o, art, size);
  auto& b = o.AddComponent<UIButton>();
  b.normal = img.picture;
  b.pressed = o.engine().assets().Svg(std::string(art) + "_pressed");
  b.onClick = std::move(onClick);
  return b;
}

GameObject& IconButton(GameObject& parent, std::string name, Vec2 at, const char* icon, std::function<void()> onClick,
                       Vec2 size) {
  constexpr Vec2 kIcon{58, 58};  // the icon's size on a button of kRoundButton
  auto& o = UiObject(parent, std::move(name), at);
  ArtButton(o, "round_button", size, std::move(onClick));
  auto& i = UiObject(o, "Icon", {0, 4});
  // The icon scales with the button on each axis: at half of kRoundButton it is 29 x 29. Its lift
  // of 4 stays the same at any size.
  UiImage(i, icon, {kIcon.x * size.x / kRoundButton.x, kIcon.y * size.y / kRoundButton.y});
  return o;
}

GameObject& MenuButton(GameObject& parent, std::string name, Vec2 at, const char* art, Vec2 size, game::TextId text,
                       std::function<void()> onClick) {
  auto& o = UiObject(parent, std::move(name), at);
  ArtButton(o, art, size, std::move(onClick));
  // Lift and letter height both follow the button's height: one 110 high gets its label 6.6 up and
  // 39.6 tall.
  auto& label = UiObject(o, "Label", {0, size.y * 0.06f});
  LocalText(label, text, size.y * 0.36f, TextAlign::Center, Lettering());
  return o;
}

namespace {
// the art's size kept round the button's own; hidden until the menu's MenuFocus shows it
void FocusMark(GameObject& button, const char* art, Vec2 around, Vec2 canvas, Vec2 buttonCanvas) {
  auto& mark = UiObject(button, game::MenuFocus::FOCUS_MARK, {0, 0});
  // The mark's art is larger than the button's by a fixed ratio, so its rim stays in proportion: a
  // wide button of 140 x 55 gets a frame of 140 * 320 / 280 = 160 by 55 * 150 / 110 = 75.
  UiImage(mark, art, {around.x * canvas.x / buttonCanvas.x, around.y * canvas.y / buttonCanvas.y});
  mark.SetActive(false);
}
}  // namespace

// wide buttons are drawn on 280 x 110, round ones on 120 x 120
void WideFocus(GameObject& button, Vec2 size) { FocusMark(button, "focus_frame", size, {320, 150}, {280, 110}); }
// A round button of 100 gets a mark of 100 * 150 / 120 = 125.
void RoundFocus(GameObject& button, Vec2 size) { FocusMark(button, "focus_round", size, {150, 150}, {120, 120}); }

GameObject& Dim(GameObject& parent, float alpha) {
  Vec3 at = parent.transform().localPosition();
  // Undoes the parent's own offset so the dim is centred where the parent's parent is: a page at
  // (0, 10) gets its dim at (0, -10). The offset is read once, so a parent moved later takes the
  // dim along with it.
  auto& dim = UiObject(parent, "Dim", {-at.x, -at.y});
  auto& img = dim.AddComponent<UIImage>(nullptr, Vec2{kReferenceWidth, kReferenceHeight});
  img.color = Color::Hex(0x1C2350, alpha);
  // what lies under a dim is out of reach until it goes
  img.catchesTouches = true;
  return dim;
}

GameObject& Pic(GameObject& parent, const char* name, const char* art, Vec2 at, Vec2 size, float turn) {
  auto& o = UiObject(parent, name, at);
  UiImage(o, art, size);
  if (turn != 0) o.transform().setLocalEulerAngles({0, 0, turn});
  return o;
}

GameObject& Notice(GameObject& layer, const char* name, game::TextId text) {
  constexpr Vec2 kAt{-372, -285}, kSize{540, 90};
  auto& o = UiObject(layer, name, kAt);
  UiImage(o, "score_plate", kSize);
  auto& t = UiObject(o, "Text", {0, 2});
  // The text box is 480 wide, which leaves 30 of the plate free at either end.
  LocalText(t, text, 32, TextAlign::Center, Lettering()).box = {kSize.x - 60, 40};
  o.SetActive(false);
  return o;
}

GameObject& TitledPanel(GameObject& parent, const char* name, Vec2 at, const char* headName, game::TextId heading,
                        float headSize) {
  auto& panel = UiObject(parent, name, at);
  UiImage(panel, "panel_menu", {640, 600});
  auto& head = UiObject(panel, headName, {0, 238});
  LocalText(head, heading, headSize, TextAlign::Center, Lettering());
  return panel;
}

namespace {
// laid out in Japanese; the Localization on the same object shows the English where it is wanted
game::Localization& Localize(GameObject& o, game::TextId text) {
  // Sets only the text id; the callers set the flags that tell a UI text from a lettering sprite.
  auto& l = o.AddComponent<game::Localization>();
  l.Id = text;
  return l;
}
}  // namespace

Page DimmedPage(Engine& e, const char* layerName, int order, const char* name, const char* panelName,
                const char* headName, game::TextId heading) {
  auto& layer = Layer(e, layerName, order);
  auto& page = UiObject(layer, name, {0, 10});
  // Made before the panel, so it comes ahead of it among the page's children. The page is left
  // active, and hiding it is up to the caller.
  Dim(page, 0.45f);
  return {&page, &TitledPanel(page, panelName, {0, 0}, headName, heading, 48)};
}

UIText& LocalText(GameObject& o, game::TextId text, float size, TextAlign align, const TextStyle& style) {
  auto& t = UiText(o, game::TextOf(text, false), size, align, style);
  Localize(o, text).Image = false;
  // words that say touch follow the way the player points
  if (game::PointerWordsOf(text) != text) o.AddComponent<game::PointerWords>().Id = text;
  return t;
}

SpriteRenderer& LocalLettering(GameObject& o, game::TextId text, float height, int order, const TextStyle& style) {
  auto& s = AddLettering(o, game::TextOf(text, false), height, order, style);
  auto& l = Localize(o, text);
  l.UI = false;
  // A sprite shows a finished picture, not a string, so the English one is made here as well, in
  // the same style.
  l.EngSp = o.engine().assets().Text(game::TextOf(text, true), style);
  return s;
}

platform::Camera& MainCamera(platform::Engine& e) {
  auto& camera = e.CreateObject("Main Camera");
  camera.transform().setLocalPosition({0, 0, -10});
  auto& cam = camera.AddComponent<platform::Camera>();
  // This is half the view's height: if it were 9, the view would be 18 high and, at 16:9, 32 wide.
  cam.orthographicSize = game::PlayArea::HALF_HEIGHT;
  auto& keep = camera.AddComponent<game::AspectCamera>();
  keep.aspect = {16, 9};
  // the bars round a window of another shape frame the picture as its outlines do
  keep.backgroundColor = platform::Color::Hex(palette::kOutline);
  return cam;
}

}  // namespace content
