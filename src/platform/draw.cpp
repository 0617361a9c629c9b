// Drawing: world drawables through the main camera, then the UI layers, then the
// GUI pass. Sprites that are not turned are drawn as plain copies; only turned
// ones pay for rotation.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace platform {

void Drawable::OnAttach() { engine().RegisterDrawable(this); }
void Drawable::OnDetach() { engine().UnregisterDrawable(this); }
void UILayer::OnAttach() { engine().RegisterLayer(this); }
void UILayer::OnDetach() { engine().UnregisterLayer(this); }
void UIText::OnDetach() {
  engine().ReleasePicture(picture_);
  picture_ = nullptr;
  for (Picture p : more_) engine().ReleasePicture(p);
  more_.clear();
}

Picture UIText::Lettering(Assets& assets) {
  if (!picture_) picture_ = assets.NewText();
  assets.SetText(picture_, layout_.lines.empty() ? std::string_view(text) : std::string_view(layout_.lines[0]), style);
  return picture_;
}

Picture UIText::LineLettering(Assets& assets, size_t i) {
  if (i == 0) return Lettering(assets);
  while (more_.size() < i) more_.push_back(assets.NewText());
  assets.SetText(more_[i - 1], layout_.lines[i], style);
  return more_[i - 1];
}

void UIText::LayOut(Renderer& renderer, float refScale) {
  if (laidScale_ == refScale && laidSize_ == fontSize && laidBox_ == box && laidStyle_ == style && laidText_ == text)
    return;
  layout_.lines.clear();
  layout_.fontSize = fontSize;
  auto remember = [&] {
    laidText_ = text;
    laidSize_ = fontSize;
    laidScale_ = refScale;
    laidBox_ = box;
    laidStyle_ = style;
  };
  if (box.x <= 0 || text.empty() || refScale <= 0) {
    layout_.lines.push_back(text);
    remember();
    return;
  }
  // a line's width on the reference screen at a size, as it will be drawn; below 0:
  // the renderer cannot tell yet
  auto width = [&](std::string_view line, float size) {
    const int px = std::max(1, static_cast<int>(std::lround(size * refScale)));
    const float aspect = renderer.MeasureLine(line, style, px);
    return aspect < 0 ? -1.0f : aspect * size;
  };
  // the lines at a size, each as long as the box lets it be: false when a word alone
  // is wider than the box or the lines are taller than it
  std::vector<std::string> lines;
  auto fits = [&](float size) {
    lines.clear();
    std::string line;
    size_t at = 0;
    while (at <= text.size()) {
      size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      const std::string_view word(text.data() + at, end - at);
      at = end + 1;
      if (word.empty()) continue;
      std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (line.empty() || width(longer, size) <= box.x) {
        line = std::move(longer);
      } else {
        lines.push_back(std::move(line));
        line = std::string(word);
      }
      if (width(line, size) > box.x) return false;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    const float tall = size * (1 + LINE_SPACING * static_cast<float>(lines.size() - 1));
    return box.y <= 0 || tall <= box.y;
  };
  if (width(text, fontSize) < 0) {
    // nothing to measure by: one line for now, laid out again when it can be
    layout_.lines.push_back(text);
    return;
  }
  constexpr float kStep = 0.94f, kSmallest = 0.4f;  // of the size asked for
  float size = fontSize;
  while (!fits(size) && size * kStep >= fontSize * kSmallest) size *= kStep;
  layout_.lines = std::move(lines);
  if (layout_.lines.empty()) layout_.lines.push_back(text);
  layout_.fontSize = size;
  remember();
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
  if (color.a <= 0) return;
  const PictureAsset* shown = ctx.pictures.Find(picture);
  if (!shown) return;
  Affine2 m = transform().worldMatrix();
  Decomposed d = Decompose(m);
  float ppu = ctx.pixelsPerUnit;
  float h = size.y, w = size.x;
  int rasterH = std::max(1, static_cast<int>(std::lround(h * ppu)));
  if (shown->kind() == PictureAsset::Kind::Text) {
    float aspect = ctx.renderer.MeasureText(*shown, rasterH);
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
  ctx.renderer.Draw(*shown, q);
}

namespace {

// How a UI piece stands: its world turn about z, in degrees between -180 and 180. A
// half-turn (a seat's HUD read from the far edge of a table) is drawn as a mirror on
// both axes, which every back end copies pixel for pixel; any other turn is drawn
// turned.
struct UiTurn {
  float degrees = 0;
  bool half = false;
  bool any() const { return half || degrees != 0; }
  void Into(DrawQuad& q) const {
    if (half) q.flipX = q.flipY = true;
    else q.angle = -degrees;  // screen y points down
  }
  // where a point `local` pixels from the centre in the piece's own frame (x right, y
  // down, as on the screen) lands, from the centre, on the screen
  Vec2 Offset(Vec2 local) const {
    if (half) return {-local.x, -local.y};
    const float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    return {local.x * c + local.y * s, -local.x * s + local.y * c};
  }
};

UiTurn TurnOf(const Transform& t) {
  UiTurn turn;
  const float z = std::remainder(t.eulerAngles().z, 360.0f);
  if (std::abs(std::abs(z) - 180) < 0.01f) turn.half = true;
  else if (std::abs(z) >= 0.01f) turn.degrees = z;
  return turn;
}

void DrawUiTree(GameObject& o, DrawContext& ctx, float refScale) {
  if (!o.activeInHierarchy()) return;
  auto toPixel = [&](Vec3 p) {
    return Vec2{ctx.view.x + (p.x + kReferenceWidth / 2) * refScale, ctx.view.y + (kReferenceHeight / 2 - p.y) * refScale};
  };
  const UiTurn turn = TurnOf(o.transform());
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
      turn.Into(q);
      q.color = img->color;
      q.fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
      q.rasterW = std::max(1, static_cast<int>(std::lround(img->size.x * refScale)));
      q.rasterH = std::max(1, static_cast<int>(std::lround(img->size.y * refScale)));
      // a gauge fills from its own left, which a half-turn puts on the screen's right
      // (the renderers cut the drawn part from the left of the screen)
      const float shift = turn.half ? q.w * (1 - q.fill) : 0;
      if (img->picture) {
        q.cx += shift;
        if (const PictureAsset* p = ctx.pictures.Find(img->picture)) ctx.renderer.Draw(*p, q);
      } else {
        float fw = q.w * q.fill;
        ctx.renderer.FillRect({q.cx - q.w / 2 + shift, q.cy - q.h / 2, fw, q.h}, q.color);
      }
    } else {
      auto* txt = static_cast<UIText*>(comp.get());
      txt->setDrawn({});
      if (txt->text.empty() || txt->alpha <= 0) continue;
      // laid out at full size: a panel growing into place does not wrap anew each frame
      txt->LayOut(ctx.renderer, refScale);
      const UIText::Layout& laid = txt->layout();
      const float size = laid.fontSize;
      Vec3 s = o.transform().lossyScale();
      int px = std::max(1, static_cast<int>(std::lround(size * refScale)));
      const Vec2 c = toPixel(o.transform().position());
      const float step = size * UIText::LINE_SPACING * std::abs(s.y) * refScale;
      float left = 0, top = 0, right = 0, bottom = 0;
      bool any = false;
      for (size_t line = 0; line < laid.lines.size(); ++line) {
        const PictureAsset* lettering = ctx.pictures.Find(txt->LineLettering(o.engine().assets(), line));
        if (!lettering) continue;
        float aspect = ctx.renderer.MeasureText(*lettering, px);
        DrawQuad q;
        q.h = size * std::abs(s.y) * refScale;
        q.w = q.h * aspect * std::abs(s.x) / std::max(1e-6f, std::abs(s.y));
        if (q.w < 0.5f || q.h < 0.5f) continue;
        // each line starts or ends at the text's position along its own line, the lines
        // stacked about it, all turned with the text
        const float along = txt->align == TextAlign::Left ? q.w / 2 : txt->align == TextAlign::Right ? -q.w / 2 : 0;
        const float first = c.y - step * static_cast<float>(laid.lines.size() - 1) / 2;
        q.cx = c.x + along;
        q.cy = first + step * static_cast<float>(line);
        if (turn.any()) {
          const Vec2 off = turn.Offset({along, q.cy - c.y});
          q.cx = c.x + off.x;
          q.cy = c.y + off.y;
          turn.Into(q);
        }
        q.color = Color::White(txt->alpha);
        q.rasterW = std::max(1, static_cast<int>(std::lround(px * aspect)));
        q.rasterH = px;
        ctx.renderer.Draw(*lettering, q);
        const float l = q.cx - q.w / 2, t = q.cy - q.h / 2;
        left = any ? std::min(left, l) : l;
        top = any ? std::min(top, t) : t;
        right = any ? std::max(right, l + q.w) : l + q.w;
        bottom = any ? std::max(bottom, t + q.h) : t + q.h;
        any = true;
      }
      if (any) txt->setDrawn({left, top, right - left, bottom - top});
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
  DrawContext ctx = DrawContext::Make(*renderer_, assets_, view, CameraFrame::Of(cam));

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
