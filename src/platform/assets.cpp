/*
 * Keeps pictures in one table whose index is the handle's id. Art and fixed lettering are made
 * once per key and kept, while lettering owned by a component goes through NewText, SetText and
 * Release, after which its slot is reused. A generation number per slot tells a current handle
 * from a stale one.
 */
#include "platform/assets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/check.h"

namespace platform {

namespace {
// Reads the viewBox of an SVG document for the picture's aspect.
float SvgAspect(const std::string& svg) {
  auto at = svg.find("viewBox=\"");
  if (at == std::string::npos) return 1;
  float x = 0, y = 0, w = 0, h = 0;
  // The scan starts 9 characters in, just past the opening quote: 0 0 200 100 gives 2, and an
  // unreadable box or one without height counts as square.
  if (std::sscanf(svg.c_str() + at + 9, "%f %f %f %f", &x, &y, &w, &h) != 4 || h <= 0) return 1;
  return w / h;
}
}  // namespace

Picture Assets::Svg(std::string_view name) {
  std::string key = "svg:" + std::string(name);
  if (auto it = byKey_.find(key); it != byKey_.end()) return HandleOf(*it->second);
  auto& p = Make(PictureAsset::Kind::Svg, std::string(name));
  // The SVG text is asked for only when no aspect source is set or it answers 0 or less.
  const float known = aspect_ ? aspect_(name) : 0;
  p.setAspect(known > 0 ? known : SvgAspect(SvgText(name)));
  byKey_.emplace(std::move(key), &p);
  return HandleOf(p);
}

Picture Assets::Text(std::string_view text, const TextStyle& s) {
  char style[160];
  // Styles that print alike to three decimals share one picture.
  std::snprintf(style, sizeof style, "%.3f,%.3f,%.3f,%.3f|%.3f,%.3f,%.3f,%.3f|%.3f", s.color.r, s.color.g,
                s.color.b, s.color.a, s.outline.r, s.outline.g, s.outline.b, s.outline.a, s.outlineRatio);
  std::string key = "text:" + std::string(style) + ":" + std::string(text);
  if (auto it = byKey_.find(key); it != byKey_.end()) return HandleOf(*it->second);
  auto& p = Make(PictureAsset::Kind::Text, std::string(text));
  p.SetText(text, s);
  byKey_.emplace(std::move(key), &p);
  return HandleOf(p);
}

// The assets sit behind unique_ptr, so the pointers in byKey_ and free_ survive growth of the
// table.
PictureAsset& Assets::Make(PictureAsset::Kind kind, std::string name) {
  auto& p = *pictures_.emplace_back(std::make_unique<PictureAsset>(kind, std::move(name)));
  p.id_ = static_cast<uint32_t>(pictures_.size() - 1);
  return p;
}

Picture Assets::NewText() {
  if (free_.empty()) {
    PictureAsset& p = Make(PictureAsset::Kind::Text, "text");
    p.owned_ = true;
    return HandleOf(p);
  }
  PictureAsset* p = free_.back();
  free_.pop_back();
  return HandleOf(*p);
}

PictureAsset* Assets::Owned(Picture p) {
  if (p.id_ >= pictures_.size()) return nullptr;
  PictureAsset* a = pictures_[p.id_].get();
  return a->generation_ == p.generation_ && a->owned_ ? a : nullptr;
}

void Assets::SetText(Picture owned, std::string_view text, const TextStyle& style) {
  PictureAsset* stillOwned = Owned(owned);
  // lettering given back may already be another text's
  if (!QB_ASSERT(stillOwned)) return;
  stillOwned->SetText(text, style);
}

void Assets::Release(Picture owned) {
  if (!owned) return;
  PictureAsset* stillOwned = Owned(owned);
  if (!QB_ASSERT(stillOwned)) return;
  // blank, and under a generation no handle has: every copy of this one now finds
  // nothing, and a renderer's entry left under the number is not the next owner's
  stillOwned->text_.clear();
  stillOwned->style_ = {};
  // Releasing id 5 at generation 1 moves it to 2: the old handle no longer matches, and the
  // NewText that reuses the slot returns 5 at 2. Zero is skipped on wrap-around because it marks
  // the empty handle.
  if (++stillOwned->generation_ == 0) stillOwned->generation_ = 1;
  free_.push_back(stillOwned);
}

}  // namespace platform
