#include "game/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return engine::Color::White();
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const auto& [t0, c0] = keys[i - 1];
      const auto& [t1, c1] = keys[i];
      const float span = t1 - t0;
      return engine::Lerp(c0, c1, span > 0.0f ? (t - t0) / span : 1.0f);
    }
  }
  return keys.back().second;
}

void ProgressBar::ChangeFill(float persent) {
  if (std::isnan(persent)) return;
  engine::TweenRunner& tweens = world().tweens();
  if (isFillImage) {
    if (imgFill != nullptr) {
      engine::Image* image = imgFill;
      tweens.To([image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; }, persent,
                kFillSeconds)
          .SetLink(image->node());
    }
  } else if (rectFill != nullptr && rectFillmax != nullptr) {
    const glm::vec2 full = rectFillmax->sizeDelta;
    const glm::vec2 to = isVertical ? glm::vec2(full.x, full.y * persent) : glm::vec2(full.x * persent, full.y);
    engine::RectTransform* rect = rectFill;
    tweens.To([rect] { return rect->sizeDelta; }, [rect](glm::vec2 v) { rect->sizeDelta = v; }, to, kFillSeconds)
        .SetLink(rect->node());
  }
  if (changeColor && imgFill != nullptr) imgFill->color = gradient.Evaluate(persent);
}

}  // namespace game
