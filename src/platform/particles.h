#pragma once
// Particle effects: emitted in world space from the object's position, drawn in one
// batch per effect. Particles are held in a fixed pool (maxParticles) so a running
// effect never allocates. Randomness comes from the engine's cosmetic generator.
#include <vector>

#include "platform/assets.h"
#include "platform/drawable.h"

namespace platform {

struct FloatRange {
  float min = 0, max = 0;
};

class ParticleSystem : public Drawable {
 public:
  struct Burst {
    float time;
    int count;
  };
  // main
  Picture picture = nullptr;
  float duration = 1;
  bool looping = false;
  bool playOnAwake = false;
  FloatRange startLifetime{1, 1};
  FloatRange startSpeed{1, 2};
  FloatRange startSize{0.2f, 0.3f};  // world units
  Color startColor;
  float gravityModifier = 0;
  float drag = 0;  // share of speed lost per second
  int maxParticles = 200;
  // emission
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  // shape: a cone around the object's up axis (360 = all round), from a disc
  float coneAngle = 360;
  float radius = 0;
  // over lifetime (multipliers of the start values, from birth to death)
  Color colorStart = Color::White(1), colorEnd = Color::White(0);
  float sizeStart = 1, sizeEnd = 1;

  void Play();
  void Stop();  // stop emitting; particles out run their course
  void Clear();
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || live_ > 0; }
  int particleCount() const { return live_; }
  void Simulate(float dt);  // called by the engine each frame
  void Draw(DrawContext& ctx) override;

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  struct Particle {
    float x, y, vx, vy, age, life, size;
    Color color;
  };
  void Emit(int count);
  std::vector<Particle> pool_;
  std::vector<struct BatchQuad> quads_;
  int live_ = 0;
  bool playing_ = false;
  bool awakePlayed_ = false;
  float time_ = 0, emitCarry_ = 0;
  size_t nextBurst_ = 0;
};

}  // namespace platform
