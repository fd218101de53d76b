#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also catches NaN
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

DrawColor DrawColor::From(const Color& c, float opacity) {
  float alpha = std::clamp(c.a, 0.0f, 1.0f) * std::clamp(opacity, 0.0f, 1.0f);
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(alpha)};
}

}  // namespace engine
