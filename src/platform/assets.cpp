/*
 * Makes pictures and hands out pointers to them. Svg and Text share one picture per key through
 * byKey_, while NewText gives a component lettering of its own, which Release puts on a free list
 * for reuse. Entries are never erased, so pointers and ids stay valid.
 */
#include "platform/assets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
// Reads the viewBox of an SVG document for the picture's aspect.
float SvgAspect(const std::string& svg) {
  auto at = svg.find("viewBox=\"");
  if (at == std::string::npos) return 1;
  float x = 0, y = 0, w = 0, h = 0;
  // Skips the 9 characters of the attribute's opening; "0 0 200 100" then gives 2. Fewer than four
  // readable numbers, or no height, gives 1.
  if (std::sscanf(svg.c_str() + at + 9, "%f %f %f %f", &x, &y, &w, &h) != 4 || h <= 0) return 1;
  return w / h;
}
}  // namespace

Picture Assets::Svg(std::string_view name) {
  std::string key = "svg:" + std::string(name);
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
  auto& p = Make(PictureAsset::Kind::Svg, std::string(name));
  // Asks the cheaper source first; 0 means unknown, and only then is the SVG text fetched.
  const float known = aspect_ ? aspect_(name) : 0;
  p.setAspect(known > 0 ? known : SvgAspect(SvgText(name)));
  byKey_.emplace(std::move(key), &p);
  return &p;
}

Picture Assets::Text(std::string_view text, const TextStyle& s) {
  char style[160];
  std::snprintf(style, sizeof style, "%.3f,%.3f,%.3f,%.3f|%.3f,%.3f,%.3f,%.3f|%.3f", s.color.r, s.color.g,
                s.color.b, s.color.a, s.outline.r, s.outline.g, s.outline.b, s.outline.a, s.outlineRatio);
  std::string key = "text:" + std::string(style) + ":" + std::string(text);
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
  auto& p = Make(PictureAsset::Kind::Text, std::string(text));
  p.SetText(text, s);
  byKey_.emplace(std::move(key), &p);
  return &p;
}

PictureAsset& Assets::Make(PictureAsset::Kind kind, std::string name) {
  auto& p = pictures_.emplace_back(kind, std::move(name));
  // The id is the index in pictures_, which holds because the deque only grows.
  p.id_ = static_cast<uint32_t>(pictures_.size() - 1);
  return p;
}

PictureAsset* Assets::NewText() {
  if (free_.empty()) return &Make(PictureAsset::Kind::Text, "text");
  PictureAsset* p = free_.back();
  free_.pop_back();
  return p;
}

// Takes only lettering from NewText, once per use: a shared picture would still be reachable
// through byKey_ after being handed to a new owner.
void Assets::Release(PictureAsset* text) {
  if (!text) return;
  // blank, and a version no renderer has seen: a table entry left under this id is stale
  text->text_.clear();
  text->style_ = {};
  ++text->version_;
  free_.push_back(text);
}

}  // namespace platform
