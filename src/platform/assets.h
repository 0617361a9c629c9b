#pragma once
// Pictures by name. A picture is either SVG art (rasterised by the renderer on first
// use, once per pixel size) or a line of lettering set in the game font. Look a
// picture up once when a scene or template is built and keep its handle: drawing
// never searches by name.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace platform {

struct TextStyle {
  Color color = Color::White();
  Color outline = Color::Hex(0x2B2140);
  float outlineRatio = 0.12f;  // outline thickness as a share of the font size
  bool operator==(const TextStyle&) const = default;
};

class PictureAsset {
 public:
  enum class Kind { Svg, Text };
  PictureAsset(Kind k, std::string name) : kind_(k), name_(std::move(name)) {}
  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  // SVG: the art's own width / height; Text: measured by the renderer
  float aspect() const { return aspect_; }
  void setAspect(float a) { aspect_ = a; }
  const std::string& text() const { return text_; }
  const TextStyle& style() const { return style_; }
  // changing the lettering bumps the version so the renderer rasterises it again
  void SetText(std::string_view text, const TextStyle& style) {
    if (text == text_ && style == style_) return;
    text_.assign(text);
    style_ = style;
    ++version_;
  }
  int version() const { return version_; }
  // A small number of its own, unique among the engine's live pictures: renderers keep
  // their rasters in a table by it (each renderer its own table). Given-back lettering's
  // number goes to the next new lettering under the next generation, so tables stay
  // as small as the most pictures alive at once; a table entry is the picture's only
  // while both numbers match.
  uint32_t id() const { return id_; }
  uint32_t generation() const { return generation_; }

 private:
  friend class Assets;
  Kind kind_;
  std::string name_;
  std::string text_;
  TextStyle style_;
  float aspect_ = 1;
  int version_ = 0;
  uint32_t id_ = 0;
  uint32_t generation_ = 1;  // never 0: the empty handle's
  bool owned_ = false;       // lettering a component owns and gives back
};

// A picture as it is held and drawn: its number in the store and the generation that
// number had when the picture took it; copying one copies two numbers. Lettering given
// back moves its number's generation on, so every copy of the old handle then finds
// nothing (and draws nothing), and none can name the text that takes the number next.
class Picture {
 public:
  constexpr Picture() = default;
  constexpr Picture(std::nullptr_t) {}
  uint32_t id() const { return id_; }
  uint32_t generation() const { return generation_; }
  // names a picture (which may have been given back since: Assets::Find tells)
  explicit operator bool() const { return generation_ != 0; }
  friend bool operator==(const Picture&, const Picture&) = default;
  friend auto operator<=>(const Picture&, const Picture&) = default;

 private:
  friend class Assets;
  constexpr Picture(uint32_t id, uint32_t generation) : id_(id), generation_(generation) {}
  uint32_t id_ = 0;
  uint32_t generation_ = 0;
};

class Assets {
 public:
  using SvgSource = std::function<std::string(std::string_view name)>;
  // where SVG art comes from, and the width/height of a picture by name
  void SetSvgSource(SvgSource source) { svg_ = std::move(source); }
  // Where the art's own width / height can be read without writing its SVG (0: not
  // known there, read from the SVG's view box).
  using AspectSource = std::function<float(std::string_view name)>;
  void SetAspectSource(AspectSource source) { aspect_ = std::move(source); }
  std::string SvgText(std::string_view name) const { return svg_ ? svg_(name) : std::string(); }

  // The art of that name; an unknown name still gives a picture (drawn as nothing)
  Picture Svg(std::string_view name);
  // Lettering that never changes (start texts, pop-ups): shared per text and style
  Picture Text(std::string_view text, const TextStyle& style = {});
  // Lettering that a component owns and changes (score texts); given back with
  // Release when the component goes (each UIText does so when it is removed). Only
  // its owner sets it, and only until it gives it back.
  Picture NewText();
  void SetText(Picture owned, std::string_view text, const TextStyle& style);
  // Rule: only owned lettering is given back, and once (the empty handle: nothing to do).
  void Release(Picture owned);

  // The picture a handle names; nothing for the empty handle and for lettering given
  // back since the handle was taken. An index and a compare: fine once per drawing.
  const PictureAsset* Find(Picture p) const {
    if (p.id_ >= pictures_.size()) return nullptr;
    const PictureAsset* a = pictures_[p.id_].get();
    return a->generation_ == p.generation_ ? a : nullptr;
  }
  // pictures made and not released (art, shared lettering, owned lettering)
  size_t liveCount() const { return pictures_.size() - free_.size(); }

 private:
  PictureAsset& Make(PictureAsset::Kind kind, std::string name);
  static Picture HandleOf(const PictureAsset& a) { return {a.id_, a.generation_}; }
  PictureAsset* Owned(Picture p);  // owned lettering that handle still names, or nothing
  SvgSource svg_;
  AspectSource aspect_;
  std::vector<std::unique_ptr<PictureAsset>> pictures_;  // index = id; each where it was made
  std::vector<PictureAsset*> free_;    // released owned lettering, ready for reuse
  std::unordered_map<std::string, PictureAsset*> byKey_;
};

}  // namespace platform
