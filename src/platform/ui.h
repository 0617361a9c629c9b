#pragma once
// The UI layer: objects under a UILayer are placed on a 1334 x 750 reference
// screen (origin at its centre, y up) whatever the window's size. A UI object turned
// about z (setLocalEulerAngles, its own turn and its parents') is drawn turned about
// its position, its children placed round it and its text running along the turn:
// a half-turn (180) makes a piece read from the screen's top edge, and is drawn as a
// mirror on both axes, pixel for pixel.
#include <functional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/renderer.h"

namespace platform {

inline constexpr float kReferenceWidth = 1334;
inline constexpr float kReferenceHeight = 750;

class UILayer : public Component {
 public:
  int sortOrder = 0;
  // drawn after the world drawables marked overUi: a panel that celebrating effects
  // burst behind, while they still burst in front of the layers under it
  bool overEffects = false;

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

class UIImage : public Component {
 public:
  UIImage() { uiKind_ = UiKind::Image; }
  UIImage(Picture p, Vec2 imageSize) : picture(p), size(imageSize) { uiKind_ = UiKind::Image; }
  Picture picture = nullptr;  // none draws a plain coloured box (one given back since: nothing)
  Vec2 size{100, 100};
  Color color;
  float fillAmount = 1;  // 0..1, shown from the left
  // A panel, a dim or a shutter that lies over what is under it: a touch that lands
  // on it goes no further, to no button under it and not into the world.
  bool catchesTouches = false;
};

enum class TextAlign { Left, Center, Right };

class UIText : public Component {
 public:
  UIText() { uiKind_ = UiKind::Text; }
  UIText(std::string t, float textSize, TextAlign a = TextAlign::Center) : fontSize(textSize), align(a) {
    uiKind_ = UiKind::Text;
    text = std::move(t);
  }
  std::string text;
  float fontSize = 40;  // reference units
  TextAlign align = TextAlign::Center;
  TextStyle style;
  float alpha = 1;
  // The box the text must keep to on the reference screen, around the object's place
  // (centred on it; from it rightwards or leftwards as the text is aligned). Text
  // wider than the box is wrapped at its spaces, measured in the font as it will be
  // set, and set smaller when a word alone or all the lines together still do not
  // fit. No width: one line, as wide as it comes; no height: as many lines as it takes.
  Vec2 box{};
  // The lettering as the text stands now, made on first use and given back on removal.
  // Only the text's own drawing keeps it: the picture is reused for other text after.
  Picture Lettering(Assets& assets);
  // the lettering last made (none before the first drawing)
  Picture lettering() const { return picture_; }

  // How the text was last laid out: its lines and the size they are set at.
  struct Layout {
    std::vector<std::string> lines;
    float fontSize = 0;
  };
  const Layout& layout() const { return layout_; }
  // Lays the text out for drawing at refScale output pixels per reference unit, by
  // the renderer's measure of the font (laid out again only when something changed).
  void LayOut(Renderer& renderer, float refScale);
  // line i's lettering (0: the same as Lettering)
  Picture LineLettering(Assets& assets, size_t i);
  // where all its lines were last drawn, in output pixels (nothing before the first)
  const PixelRect& drawn() const { return drawn_; }
  void setDrawn(const PixelRect& r) { drawn_ = r; }

  // the distance from one line's middle to the next, as a share of the size
  static constexpr float LINE_SPACING = 1.15f;

 protected:
  void OnDetach() override;

 private:
  Picture picture_;
  std::vector<Picture> more_;  // the lettering of the lines after the first
  Layout layout_;
  // what the layout was made for
  std::string laidText_;
  float laidSize_ = -1, laidScale_ = -1;
  Vec2 laidBox_{};
  TextStyle laidStyle_;
  PixelRect drawn_{};
};

class UIButton : public Component {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  // the touchable area on the reference screen at scale 1; zero: the UIImage's size
  Vec2 hitSize{};
  Picture normal = nullptr, pressed = nullptr;  // swapped on the same object's UIImage
  bool isPressed = false;
};

}  // namespace platform
