#pragma once
// An RGBA colour with channels 0..1, shared by visuals, UI and colour tweens.
#include <cstdint>

namespace engine {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // From 0xRRGGBB (opaque) or 0xRRGGBBAA with FromRGBA.
  static constexpr Color FromRGB(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
  }
  static constexpr Color FromRGBA(uint32_t rgba) {
    return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f,
            ((rgba >> 8) & 0xff) / 255.0f, (rgba & 0xff) / 255.0f};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Unclamped linear blend: t = 0 gives a, t = 1 gives b (eases such as OutBack overshoot).
constexpr Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
