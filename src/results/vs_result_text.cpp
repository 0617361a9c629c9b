#include "results/vs_result_text.h"

#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/game_manager.h"
#include "shooting/number_sprite.h"
#include "shooting/point.h"

namespace game {

namespace {
constexpr int kBase = 10;
constexpr const char* kRowPrefix = "Number";

int DigitCount(int v) {
  int n = 1;
  while (v >= kBase) {
    v /= kBase;
    ++n;
  }
  return n;
}

// the score display of a turret: its NumberSprite, or the one its Point writes to
NumberSprite* ScoreDisplayOf(platform::GameObject& launcher) {
  if (auto* n = launcher.GetComponentInChildren<NumberSprite>()) return n;
  if (auto* p = launcher.GetComponentInChildren<Point>()) return p->NumSp.get();
  return nullptr;
}
}  // namespace

std::string VSResultText::PlaceName(const std::string& type, int place) {
  std::string name = kRowPrefix + type;
  if (place < kBase) name += '0';
  name += std::to_string(place);
  return name;
}

void VSResultText::OnEnable() {
  NumberSprite* shown = ScoreDisplayOf(platform::Require(Launcher, "the VSResultText's Launcher"));
  Number = platform::Require(shown, "the Launcher's NumberSprite").Number;
  // the digit images may be switched on after this frame (its children are): the row
  // is looked up in the first frame
  rowFound_ = false;
}

void VSResultText::Start() {
  CountFinish = false;
  BeforNumber = 0;
}

void VSResultText::FindRow() {
  rowFound_ = true;
  row_.clear();
  for (int place = 0;; ++place) {
    platform::GameObject* o = engine().Find(PlaceName(Type, place));
    if (!o) break;
    if (place == MAX_PLACES) {
      // more places than an int has digits: the rest would never be drawn right
      if (!longRowReported_) {
        longRowReported_ = true;
        engine().log().Error("VSResultText: the row " + std::string(kRowPrefix) + Type + " has more than " +
                             std::to_string(MAX_PLACES) + " places; the ones beyond are left alone");
      }
      break;
    }
    row_.emplace_back(o->GetComponent<platform::UIImage>());
  }
}

void VSResultText::Hide(size_t from) {
  for (size_t k = from; k < row_.size(); ++k)
    if (auto* image = row_[k].get()) image->color = platform::Color::White(0);
}

void VSResultText::PlaceDigits() {
  size_t n = 0;
  for (int v = BeforNumber; v > 0 && n < Place.size(); v /= kBase) Place[n++] = v % kBase;
  Hide(n);
}

void VSResultText::ShowDigits() {
  // places beyond the value's digits show what Place still holds from earlier
  for (size_t k = 0; k < row_.size(); ++k) {
    auto* image = row_[k].get();
    if (!image) continue;
    image->color = platform::Color::White(1);
    image->picture = NumSprite[static_cast<size_t>(Place[k])];
  }
}

void VSResultText::TrimWidth() { Hide(static_cast<size_t>(DigitCount(BeforNumber))); }

void VSResultText::Update() {
  if (!rowFound_) FindRow();
  TImeCounter += engine().time().deltaTime();
  if (TImeCounter > Interval) {
    if (BeforNumber < Number) {
      PlaceDigits();
      ShowDigits();
      // At least 1 a step: a score under 30 (never one of the game's) would add
      // nothing and never land. Summed wide: a score near the int's top must not wrap.
      const int64_t step = std::max(1, Number / STEPS);
      BeforNumber = static_cast<int>(std::min<int64_t>(int64_t{BeforNumber} + step, std::numeric_limits<int>::max()));
    } else {
      BeforNumber = Number;
      if (Number != 0) {
        PlaceDigits();
        ShowDigits();
      } else {
        TrimWidth();
      }
      CountFinish = true;
    }
    TImeCounter = 0;
  }
  TrimWidth();
}

void VsResultSelect::OnEnable() {
  platform::GameObject& four = platform::Require(Result4, "the VsResultSelect's Result4");
  platform::GameObject& two = platform::Require(Result2, "the VsResultSelect's Result2");
  two.SetActive(false);
  four.SetActive(false);
  const std::string& type = GameManager::Instance(engine())->Type;
  if (type == "Type4VS") four.SetActive(true);
  else if (type == "Type2BVS") two.SetActive(true);
}

}  // namespace game
