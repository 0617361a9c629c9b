#pragma once
// Pictures by name. A picture is either SVG art (rasterised by the renderer on first
// use, once per pixel size) or a line of lettering set in the game font. Look a
// picture up once when a scene or template is built and keep the pointer: drawing
// never searches by name.
#include <cstdint>
#include <deque>
#include <functional>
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
  // their rasters in a table by it (each renderer its own table). A released picture's
  // number is given to the next new one, with a new version, so tables stay as small
  // as the most pictures alive at once.
  uint32_t id() const { return id_; }

 private:
  friend class Assets;
  Kind kind_;
  std::string name_;
  std::string text_;
  TextStyle style_;
  float aspect_ = 1;
  int version_ = 0;
  uint32_t id_ = 0;
};

using Picture = const PictureAsset*;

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
  // Release when the component goes (each UIText does so when it is removed)
  PictureAsset* NewText();
  void Release(PictureAsset* text);
  // pictures made and not released (art, shared lettering, owned lettering)
  size_t liveCount() const { return pictures_.size() - free_.size(); }

 private:
  PictureAsset& Make(PictureAsset::Kind kind, std::string name);
  SvgSource svg_;
  AspectSource aspect_;
  std::deque<PictureAsset> pictures_;  // stable addresses; index = id
  std::vector<PictureAsset*> free_;    // released owned lettering, ready for reuse
  std::unordered_map<std::string, PictureAsset*> byKey_;
};

}  // namespace platform
