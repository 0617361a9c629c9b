/*
 * Chooses the words and pictures an object shows. Localization does this once, in Awake, and
 * leaves the scene's own content alone when the language is not English; PointerWords does it on
 * enabling and again when the pointing device changes. DebugButton writes straight to the store,
 * and FPSViewer counts its Update calls between marks on the game clock.
 */
#include "menus/localization.h"

#include "platform/sprite.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/system.h"
#include "platform/ui.h"

#include "core/define.h"
#include "core/records.h"

namespace game {

void Localization::Awake() {
  if (Id != TextId::None) EngTx = TextOf(Id, true);
  if (!Define::IsEnglishLanguage(engine())) return;
  auto& o = gameObject();
  if (!Image) {
    if (auto* t = o.GetComponent<platform::UIText>()) t->text = EngTx;
  } else if (UI) {
    if (auto* img = o.GetComponent<platform::UIImage>()) {
      img->picture = EngSp;
      // the image takes the picture's own proportions (art is sized by its height here)
      const platform::PictureAsset* art = engine().assets().Find(EngSp);
      // Only the width changes: a height of 50 and an aspect of 2 give a width of 100. A picture
      // that is not found leaves the size as it was.
      if (art && art->aspect() > 0) img->size.x = img->size.y * art->aspect();
    }
    if (auto* b = o.GetComponent<platform::UIButton>()) {
      b->normal = EngSp;
      if (OnEngSp) b->pressed = OnEngSp;
    }
  } else if (auto* s = o.GetComponent<platform::SpriteRenderer>()) {
    s->picture = EngSp;
  }
}

void PointerWords::OnEnable() { Show(engine().system().touchScreen); }

void PointerWords::Update() {
  const bool touch = engine().system().touchScreen;
  if (static_cast<int>(touch) != shown_) Show(touch);
}

void PointerWords::Show(bool touch) {
  shown_ = touch;
  if (auto* t = gameObject().GetComponent<platform::UIText>())
    t->text = TextOf(touch ? Id : PointerWordsOf(Id), Define::IsEnglishLanguage(engine()));
}

void DebugButton::SetFish(int value) {
  for (int n = 1; n < Length; ++n) engine().store().SetInt(records::FishKey(n), value);
}

void DebugButton::FishComp() { SetFish(1); }
void DebugButton::FishReset() { SetFish(0); }

void DebugButton::HightScoreReset() {
  for (const char* k : {"Type1A", "Type1B", "Type2A", "Type2B", "Type4"}) engine().store().SetInt(k, 0);
}

void FPSViewer::Start() { nextTime = static_cast<float>(engine().time().time()) + 1; }

void FPSViewer::Update() {
  ++count;
  if (engine().time().time() <= nextTime) return;
  if (auto* t = gameObject().GetComponent<platform::UIText>()) t->text = TextOf(TextId::Fps, true) + std::to_string(count);
  count = 0;
  // Steps from the last mark, not from now, so a late frame does not push the later marks back.
  nextTime += 1;
}

}  // namespace game
