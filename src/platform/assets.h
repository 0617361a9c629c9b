#pragma once
// Pictures by name. A picture is either SVG art (rasterised by the renderer on first
// use, once per pixel size) or a line of lettering set in the game font. Look a
// picture up once when a scene or template is built and keep the pointer: drawing
// never searches by name.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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
  mutable int rendererSlot = -1;  // the renderer's private cache index

 private:
  Kind kind_;
  std::string name_;
  std::string text_;
  TextStyle style_;
  float aspect_ = 1;
  int version_ = 0;
};

using Picture = const PictureAsset*;

class Assets {
 public:
  using SvgSource = std::function<std::string(std::string_view name)>;
  // where SVG art comes from, and the width/height of a picture by name
  void SetSvgSource(SvgSource source) { svg_ = std::move(source); }
  std::string SvgText(std::string_view name) const { return svg_ ? svg_(name) : std::string(); }

  // The art of that name; an unknown name still gives a picture (drawn as nothing)
  Picture Svg(std::string_view name);
  // Lettering that never changes (start texts, pop-ups): shared per text and style
  Picture Text(std::string_view text, const TextStyle& style = {});
  // Lettering that a component owns and changes (score texts)
  PictureAsset* NewText();

 private:
  SvgSource svg_;
  std::deque<PictureAsset> pictures_;  // stable addresses
  std::unordered_map<std::string, PictureAsset*> byKey_;
};

}  // namespace platform
