#pragma once
// Seeded random numbers with inclusive ranges on both ends, floats and ints alike.
// The engine keeps two: one for everything play depends on, one for cosmetics
// (particles), so eye candy never changes what happens in a game.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // uniform in [lo, hi], both ends reachable
  float Range(float lo, float hi) {
    double u = static_cast<double>(gen_()) / 4294967295.0;
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
  }
  // uniform integer in [lo, hi], both ends included
  int Range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(gen_() % span));
  }
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace platform
