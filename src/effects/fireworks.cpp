#include "effects/fireworks.h"

#include "platform/random.h"
#include "platform/time.h"
#include "platform/trace.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/game_manager.h"

namespace game {

namespace {
// launch pace by the number of times of day reached: (min, max) seconds between rockets
constexpr platform::Vec2 kPaceOneStep{3, 4};
constexpr platform::Vec2 kPaceTwoSteps{0.7f, 1};
constexpr platform::Vec2 kPaceThreeSteps{0.2f, 0.5f};
constexpr float kSlowdownPerStep = 0.95f;
constexpr float kRiseEndSpeed = 5;
constexpr float kSoundDelay = 0.25f;
constexpr float kLightColourMin = 0.5f;
}  // namespace

void FireworksEffectsManager::Init() {
  int steps = GameManager::Instance(engine())->TimeOfDaySteps;
  if (steps <= 0) {
    // below the first 5000 points there is no display at all
    engine().Destroy(*this);
    return;
  }
  CREATE_INTERVAL = steps == 1 ? kPaceOneStep : steps == 2 ? kPaceTwoSteps : kPaceThreeSteps;
}

void FireworksEffectsManager::Update() {
  float dt = engine().time().deltaTime();
  mCreateInterval -= dt;
  if (mCreateInterval > 0 || !mEffectFlg) return;
  auto& rnd = engine().random();
  platform::Vec3 p = transform().position();
  float dx = rnd.Range(-mCreateRange.x, mCreateRange.x) * 0.5f;
  float dy = rnd.Range(-mCreateRange.y, mCreateRange.y) * 0.5f;
  mCreatePos = {p.x + dx, p.y + dy, p.z};
  // placed as it is made, so its clone event tells where it really starts
  engine().Instantiate(mFireworksEffectsPref, mCreatePos, std::nullopt, &gameObject());
  mCreateInterval = rnd.Range(CREATE_INTERVAL.x, CREATE_INTERVAL.y);
}

platform::Color FireworksEffects::Vivid(platform::Color light) {
  auto stretch = [](float c) { return std::clamp((c - kLightColourMin) / (1 - kLightColourMin), 0.0f, 1.0f); };
  float r = stretch(light.r), g = stretch(light.g), b = stretch(light.b);
  const float top = std::max({r, g, b});
  if (top <= 0) return platform::Color::White(light.a);  // a colourless draw stays white
  return {r / top, g / top, b / top, light.a};
}

void FireworksEffects::Start() {
  mEffectFlg = false;
  auto& rnd = engine().random();
  mColor = {rnd.Range(kLightColourMin, 1.0f), rnd.Range(kLightColourMin, 1.0f), rnd.Range(kLightColourMin, 1.0f), 1};
  // The colour drawn is a light one; the sparks show it at full strength (its hue
  // stretched from the light range to the whole one), so that they read as strong
  // colours over the night sky and the dimmed field alike.
  const platform::Color shown = Vivid(mColor);
  if (mEffect) mEffect->startColor = shown;
  if (mAfterEffect) mAfterEffect->startColor = shown;
}

void FireworksEffects::FixedUpdate() { mMoveSpeed *= kSlowdownPerStep; }

void FireworksEffects::Update() {
  float dt = engine().time().deltaTime();
  if (mMoveSpeed >= kRiseEndSpeed) {
    platform::Vec2 up = transform().up();
    transform().Translate({up.x * mMoveSpeed * dt, up.y * mMoveSpeed * dt, 0});
    return;
  }
  if (mAfterEffect) mAfterEffect->looping = false;
  mDestroyTime -= dt;
  if (mDestroyTime <= 0) engine().Destroy(gameObject());
  if (mEffectFlg) return;
  mWaitTime -= dt;
  if (mWaitTime <= 0) {
    if (mEffect) mEffect->Play();
    StartRoutine("_EffectStop", _EffectStop());
    mEffectFlg = true;
    auto& tr = engine().trace();
    if (tr.enabled()) {
      platform::Vec3 p = transform().position();
      tr.Event("firework", {{"x", platform::Trace::Round(p.x)}, {"y", platform::Trace::Round(p.y)}});
    }
  }
}

platform::Routine FireworksEffects::_EffectStop() {
  co_await platform::Seconds{kSoundDelay};
  AudioManager::Instance(engine())->PlaySEAt(sound::FIREWORKS, transform().position().x);
}

}  // namespace game
