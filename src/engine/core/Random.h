#pragma once
// Seedable pseudo-random numbers. The draws are computed from the raw mt19937 output (not the
// standard distributions, whose results differ between library vendors), so a seed replays the
// same game everywhere.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : gen_(seed), seed_(seed) {}

  void Seed(uint32_t seed) {
    gen_.seed(seed);
    seed_ = seed;
  }
  uint32_t GetSeed() const { return seed_; }

  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A uniform float in [min, max], both ends included; either order of the bounds works.
  float Range(float min, float max);
  // A uniform float in [0, 1], both ends included.
  float Value();
  // Raw 32 bits.
  uint32_t Next() { return static_cast<uint32_t>(gen_()); }

 private:
  std::mt19937 gen_;
  uint32_t seed_;
};

}  // namespace engine
