#include "engine/core/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling removes the modulo bias of large spans.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 bits fill a float mantissa exactly; dividing by 2^24-1 makes both 0 and 1 reachable.
  return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
  const float v = min + (max - min) * Value();
  // Guard the rounding of the product so the result never leaves the range.
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace engine
