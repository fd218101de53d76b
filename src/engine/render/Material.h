#pragma once
// A material is a named set of float and colour parameters that the draw-list builder reads
// when it draws a visual. Visuals hold their own copy (assigning one copies it), so changing a
// drop's material never changes another drop's. The parameters the builder knows:
//
//   "_Fill"          0..1: the lower part of the shape, up to this fraction of its height, is
//                    drawn in "_FillColor" over the shape's own colour. Absent: no fill effect.
//   "_FillColor"     colour of the filled part (default blood red).
//   "_OutlineWidth"  canvas pixels of outline around the shape, in "_OutlineColor" (default white).
//   "_Glow"          0..1 strength of a soft halo in "_GlowColor" (default: the visual's colour),
//                    "_GlowWidth" canvas pixels wide (default 24).
// Anything else is kept for game code and ignored by drawing.
#include <map>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}

  std::string name;

  void SetFloat(const std::string& key, float value) { floats_[key] = value; }
  float GetFloat(const std::string& key, float fallback = 0.0f) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
  }
  bool HasFloat(const std::string& key) const { return floats_.count(key) > 0; }
  void ClearFloat(const std::string& key) { floats_.erase(key); }

  void SetColor(const std::string& key, const Color& value) { colors_[key] = value; }
  Color GetColor(const std::string& key, const Color& fallback = Color::White()) const {
    auto it = colors_.find(key);
    return it == colors_.end() ? fallback : it->second;
  }
  bool HasColor(const std::string& key) const { return colors_.count(key) > 0; }

  friend bool operator==(const Material&, const Material&) = default;

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

namespace material {
inline const std::string kFill = "_Fill";
inline const std::string kFillColor = "_FillColor";
inline const std::string kOutlineWidth = "_OutlineWidth";
inline const std::string kOutlineColor = "_OutlineColor";
inline const std::string kGlow = "_Glow";
inline const std::string kGlowColor = "_GlowColor";
inline const std::string kGlowWidth = "_GlowWidth";
inline constexpr Color kDefaultFillColor{0.80f, 0.07f, 0.13f, 1.0f};
inline constexpr float kDefaultGlowWidth = 24.0f;
}  // namespace material

}  // namespace engine
