/*
 * Runs particle effects on the CPU: Simulate starts, emits, ages and moves particles, and Draw
 * turns the live ones into a single batch of quads. Both work on the front of pool_, where the
 * first live_ entries are the living particles in no fixed order. Play sizes that pool, so it has
 * to run before Emit can add anything.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace platform {

void ParticleSystem::OnAttach() {
  Drawable::OnAttach();
  engine().RegisterParticles(this);
}

void ParticleSystem::OnDetach() {
  Drawable::OnDetach();
  engine().UnregisterParticles(this);
}

void ParticleSystem::Play() {
  // Grows but never shrinks, and leaves live_ alone, so particles from an earlier run carry on
  // after a restart.
  if (pool_.size() < static_cast<size_t>(maxParticles)) {
    pool_.resize(maxParticles);
    quads_.reserve(maxParticles);
  }
  playing_ = true;
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { live_ = 0; }

void ParticleSystem::Emit(int count) {
  Random& rnd = engine().cosmeticRandom();
  Vec3 origin = transform().position();
  float baseAngle = transform().eulerAngles().z + 90;
  for (int i = 0; i < count && live_ < static_cast<int>(pool_.size()); ++i) {
    Particle& p = pool_[live_++];
    // Direction and start offset share this angle, so particles fly outward from the disc. An
    // unturned object with a coneAngle of 60 emits between 60 and 120 degrees.
    float a = (baseAngle + rnd.Range(-coneAngle / 2, coneAngle / 2)) * kDegToRad;
    float r = radius > 0 ? rnd.Range(0.0f, radius) : 0;
    float speed = rnd.Range(startSpeed.min, startSpeed.max);
    p.x = origin.x + std::cos(a) * r;
    p.y = origin.y + std::sin(a) * r;
    p.vx = std::cos(a) * speed;
    p.vy = std::sin(a) * speed;
    p.age = 0;
    // The floor keeps age / life in Draw from dividing by zero.
    p.life = std::max(0.01f, rnd.Range(startLifetime.min, startLifetime.max));
    p.size = rnd.Range(startSize.min, startSize.max);
    p.color = startColor;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (playOnAwake && !awakePlayed_) {
    awakePlayed_ = true;
    Play();
  }
  if (dt <= 0) return;
  if (playing_) {
    float before = time_;
    time_ += dt;
    for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_)
      if (bursts[nextBurst_].time >= before || before == 0) Emit(bursts[nextBurst_].count);
    // Carries the fraction over between frames: rate 10 at dt 0.25 gives 2.5, so 2 go out and 0.5
    // waits.
    emitCarry_ += rateOverTime * dt;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= n;
    if (n > 0) Emit(n);
    if (time_ >= duration) {
      if (looping) {
        time_ = std::fmod(time_, std::max(0.01f, duration));
        nextBurst_ = 0;
      } else {
        playing_ = false;
      }
    }
  }
  float g = -9.81f * gravityModifier * dt;
  // Clamped so that a long step with strong drag stops a particle instead of reversing it.
  float keep = std::max(0.0f, 1 - drag * dt);
  for (int i = 0; i < live_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last live particle fills the gap; i stays put so that one is still updated this step.
      p = pool_[--live_];
      continue;
    }
    p.vy += g;
    p.vx *= keep;
    p.vy *= keep;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    ++i;
  }
}

void ParticleSystem::Draw(DrawContext& ctx) {
  const PictureAsset* shown = live_ > 0 ? ctx.pictures.Find(picture) : nullptr;
  if (!shown) return;
  quads_.clear();
  for (int i = 0; i < live_; ++i) {
    const Particle& p = pool_[i];
    float u = p.age / p.life;
    Color c = p.color * Lerp(colorStart, colorEnd, u);
    float size = p.size * Lerp(sizeStart, sizeEnd, u) * ctx.pixelsPerUnit;
    if (c.a <= 0.003f || size < 0.5f) continue;
    Vec2 px = ctx.WorldToPixel({p.x, p.y});
    quads_.push_back({px.x, px.y, size, c});
  }
  // One raster size serves the whole batch, taken from the largest size a particle can reach.
  int raster = std::max(4, static_cast<int>(std::lround(startSize.max * ctx.pixelsPerUnit * std::max(sizeStart, sizeEnd))));
  ctx.renderer.DrawBatch(*shown, raster, quads_);
}

}  // namespace platform
