#pragma once
// The shared fill bar: a fill image whose amount animates, or a fill rectangle whose width (or
// height) animates against the full bar, optionally coloured from a gradient by the fill.
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Image;
}  // namespace engine

namespace game {

// Colour keys by position 0..1, blended linearly between neighbours.
struct ColorGradient {
  std::vector<std::pair<float, engine::Color>> keys;
  engine::Color Evaluate(float t) const;
};

class ProgressBar : public engine::Component {
 public:
  static constexpr float kFillSeconds = 0.25f;

  engine::RectTransform* rectFillmax = nullptr;
  engine::RectTransform* rectFill = nullptr;
  engine::Image* imgFill = nullptr;
  bool isVertical = false;
  bool isFillImage = false;
  bool changeColor = false;
  ColorGradient gradient;

  // `persent` is the fill fraction; a value that is not a number is ignored.
  void ChangeFill(float persent);
};

}  // namespace game
