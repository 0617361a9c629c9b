// Drawing: world drawables through the main camera, then the UI layers, then the
// GUI pass. Sprites that are not turned are drawn as plain copies; only turned
// ones pay for rotation.
#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace platform {

void Drawable::OnAttach() { engine().RegisterDrawable(this); }
void Drawable::OnDetach() { engine().UnregisterDrawable(this); }
void UILayer::OnAttach() { engine().RegisterLayer(this); }
void UILayer::OnDetach() { engine().UnregisterLayer(this); }
void UIText::OnDetach() {
  engine().ReleasePicture(picture_);
  picture_ = nullptr;
}

Picture UIText::Lettering(Assets& assets) {
  if (!picture_) picture_ = assets.NewText();
  picture_->SetText(text, style);
  return picture_;
}

namespace {

// Splits an object's matrix into what a copy needs: size, turn and mirror.
struct Decomposed {
  float sx, sy, angle;
  bool flipX;
};

Decomposed Decompose(const Affine2& m) {
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  float det = m.a * m.d - m.b * m.c;
  bool flip = det < 0;
  // the angle of the (possibly mirrored) x axis
  float ax = flip ? -m.a : m.a, bx = flip ? -m.b : m.b;
  float angle = std::atan2(bx, ax) * kRadToDeg;
  return {sx, sy, angle, flip};
}

}  // namespace

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!picture || color.a <= 0) return;
  Affine2 m = transform().worldMatrix();
  Decomposed d = Decompose(m);
  float ppu = ctx.pixelsPerUnit;
  float h = size.y, w = size.x;
  int rasterH = std::max(1, static_cast<int>(std::lround(h * ppu)));
  if (picture->kind() == PictureAsset::Kind::Text) {
    float aspect = ctx.renderer.MeasureText(picture, rasterH);
    if (w == 0) w = h * aspect;
  }
  int rasterW = std::max(1, static_cast<int>(std::lround(w * ppu)));
  DrawQuad q;
  Vec2 c = ctx.WorldToPixel({m.tx, m.ty});
  q.cx = c.x;
  q.cy = c.y;
  q.w = w * d.sx * ppu;
  q.h = h * d.sy * ppu;
  if (q.w < 0.5f || q.h < 0.5f) return;
  q.angle = -d.angle;  // screen y points down
  if (std::abs(q.angle) < 0.01f) q.angle = 0;
  q.flipX = d.flipX != flipX;
  if (keepInView) {
    // an edge pulls the picture in rather than cutting it; one wider than the view stays centred
    auto inside = [](float centre, float half, float lo, float hi) {
      return hi - lo < 2 * half ? (lo + hi) / 2 : std::clamp(centre, lo + half, hi - half);
    };
    q.cx = inside(q.cx, q.w / 2, ctx.view.x, ctx.view.x + ctx.view.w);
    q.cy = inside(q.cy, q.h / 2, ctx.view.y, ctx.view.y + ctx.view.h);
  }
  q.color = color;
  q.rasterW = rasterW;
  q.rasterH = rasterH;
  ctx.renderer.Draw(picture, q);
}

namespace {

void DrawUiTree(GameObject& o, DrawContext& ctx, float refScale) {
  if (!o.activeInHierarchy()) return;
  auto toPixel = [&](Vec3 p) {
    return Vec2{ctx.view.x + (p.x + kReferenceWidth / 2) * refScale, ctx.view.y + (kReferenceHeight / 2 - p.y) * refScale};
  };
  for (auto& comp : o.components()) {
    if (!comp->enabled() || comp->destroyPending()) continue;
    Component::UiKind kind = comp->uiKind();
    if (kind == Component::UiKind::None) continue;
    if (kind == Component::UiKind::Image) {
      auto* img = static_cast<UIImage*>(comp.get());
      if (img->color.a <= 0 || img->fillAmount <= 0) continue;
      Vec3 s = o.transform().lossyScale();
      Vec2 c = toPixel(o.transform().position());
      DrawQuad q;
      q.w = img->size.x * std::abs(s.x) * refScale;
      q.h = img->size.y * std::abs(s.y) * refScale;
      if (q.w < 0.5f || q.h < 0.5f) continue;
      q.cx = c.x;
      q.cy = c.y;
      // a turned image (a tilted badge, a picture in the help pages) pays for the turn
      if (float turn = o.transform().eulerAngles().z; std::abs(turn) >= 0.01f) q.angle = -turn;
      q.color = img->color;
      q.fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
      q.rasterW = std::max(1, static_cast<int>(std::lround(img->size.x * refScale)));
      q.rasterH = std::max(1, static_cast<int>(std::lround(img->size.y * refScale)));
      if (img->picture) {
        ctx.renderer.Draw(img->picture, q);
      } else {
        float fw = q.w * q.fill;
        ctx.renderer.FillRect({q.cx - q.w / 2, q.cy - q.h / 2, fw, q.h}, q.color);
      }
    } else {
      auto* txt = static_cast<UIText*>(comp.get());
      if (txt->text.empty() || txt->alpha <= 0) continue;
      const Picture lettering = txt->Lettering(o.engine().assets());
      Vec3 s = o.transform().lossyScale();
      int px = std::max(1, static_cast<int>(std::lround(txt->fontSize * refScale)));
      float aspect = ctx.renderer.MeasureText(lettering, px);
      DrawQuad q;
      q.h = txt->fontSize * std::abs(s.y) * refScale;
      q.w = q.h * aspect * std::abs(s.x) / std::max(1e-6f, std::abs(s.y));
      if (q.w < 0.5f || q.h < 0.5f) continue;
      Vec2 c = toPixel(o.transform().position());
      q.cx = c.x;
      if (txt->align == TextAlign::Left) q.cx += q.w / 2;
      if (txt->align == TextAlign::Right) q.cx -= q.w / 2;
      q.cy = c.y;
      q.color = Color::White(txt->alpha);
      q.rasterW = std::max(1, static_cast<int>(std::lround(px * aspect)));
      q.rasterH = px;
      ctx.renderer.Draw(lettering, q);
    }
  }
  for (auto* ch : o.children()) DrawUiTree(*ch, ctx, refScale);
}

}  // namespace

void Engine::Draw() {
  // a minimised window has nothing to show; drawing resumes when it comes back
  if (renderer_->width() <= 0 || renderer_->height() <= 0) return;
  if (collectNextDraw_) {
    // the first drawing after a scene load: note every picture it needs, make them
    // all at once, then draw for real
    collectNextDraw_ = false;
    renderer_->BeginCollect();
    DrawScene(false);
    renderer_->EndCollect();
  }
  DrawScene(true);
  renderer_->Present();
}

void Engine::DrawScene(bool withGui) {
  Camera* cam = mainCamera();
  PixelRect view = ViewRect();
  Color clear = cam ? cam->clearColor : Color::Hex(0x1C2350);
  // bars outside the reference screen take the colour of a background camera when
  // the scene has one, else black; inside, the main camera's colour
  bool bars = view.x > 0.5f || view.y > 0.5f;
  Color barColor{0, 0, 0, 1};
  for (auto* c : cameras_.all())
    if (c->backgroundOnly && c->gameObject().activeInHierarchy()) barColor = c->clearColor;
  renderer_->Begin(bars ? barColor : clear, bars || !cam || cam->clearEachFrame);
  if (bars) renderer_->FillRect(view, clear);
  DrawContext ctx = DrawContext::Make(*renderer_, view, CameraFrame::Of(cam));

  drawOrder_.clear();
  for (auto* d : drawables_)
    if (d->enabled() && !d->destroyPending() && d->gameObject().activeInHierarchy()) drawOrder_.push_back(d);
  std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Drawable* a, const Drawable* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    float za = a->transform().position().z, zb = b->transform().position().z;
    if (za != zb) return za > zb;  // farther first
    return a->drawSeq < b->drawSeq;
  });
  for (auto* d : drawOrder_)
    if (!d->overUi && !d->overPanels) d->Draw(ctx);

  auto& layers = drawLayers_;
  layers.clear();
  for (auto* l : layers_)
    if (l->gameObject().activeInHierarchy()) layers.push_back(l);
  // a stable insertion sort: a handful of layers, and no temporary buffer per frame
  for (size_t i = 1; i < layers.size(); ++i)
    for (size_t j = i; j > 0 && layers[j - 1]->sortOrder > layers[j]->sortOrder; --j) std::swap(layers[j - 1], layers[j]);
  float refScale = view.w / kReferenceWidth;
  for (auto* l : layers)
    if (!l->overEffects) DrawUiTree(l->gameObject(), ctx, refScale);
  for (auto* d : drawOrder_)
    if (d->overUi && !d->overPanels) d->Draw(ctx);
  for (auto* l : layers)
    if (l->overEffects) DrawUiTree(l->gameObject(), ctx, refScale);
  for (auto* d : drawOrder_)
    if (d->overPanels) d->Draw(ctx);

  if (!withGui) return;
  inGui_ = true;
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) Guard(b->className(), "OnGUI", [&] { b->OnGUI(); });
  }
  inGui_ = false;
}

}  // namespace platform
