#include "content/kit.h"
#include "platform/particles.h"

namespace content {

using namespace platform;

namespace layer {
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
  p.maxParticles = static_cast<int>(rate * life) + 4;
  p.startLifetime = {life * 0.6f, life};
  p.startSize = {sizeMin, sizeMax};
  p.startColor = color;
  return p;
}

}  // namespace content
