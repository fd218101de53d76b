#include "game/ui/OrganIconArt.h"

#include <cmath>

#include "game/ui/SpriteDataConfig.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using P = glm::vec2;

// A closed lobe through n points of an ellipse, squashed on one side by `pinch`.
std::vector<P> Lobe(P c, float rx, float ry, float pinch, int n = 20) {
  std::vector<P> pts;
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    float x = std::cos(a) * rx;
    const float y = std::sin(a) * ry;
    if (x * pinch > 0) x *= 1.0f - std::fabs(pinch) * (1.0f - std::fabs(std::sin(a)));
    pts.push_back({c.x + x, c.y + y});
  }
  return pts;
}

std::vector<ShapePrimitive> Heart(const Sprite& s) {
  return {ShapePrimitive::Circle({-0.2f, 0.12f}, 0.24f, s.color), ShapePrimitive::Circle({0.2f, 0.12f}, 0.24f, s.color),
          ShapePrimitive::Polygon({{-0.43f, 0.04f}, {0.43f, 0.04f}, {0.0f, -0.44f}}, s.color),
          ShapePrimitive::Circle({-0.24f, 0.2f}, 0.07f, s.accent)};
}

std::vector<ShapePrimitive> Lungs(const Sprite& s) {
  return {ShapePrimitive::Polyline({{0.0f, 0.46f}, {0.0f, 0.12f}}, 0.08f, s.accent),
          ShapePrimitive::Polyline({{-0.12f, 0.02f}, {0.0f, 0.12f}, {0.12f, 0.02f}}, 0.07f, s.accent),
          ShapePrimitive::Polygon(Lobe({-0.22f, -0.06f}, 0.19f, 0.36f, 0.5f), s.color),
          ShapePrimitive::Polygon(Lobe({0.22f, -0.06f}, 0.19f, 0.36f, -0.5f), s.color),
          ShapePrimitive::Circle({-0.26f, 0.08f}, 0.05f, s.accent)};
}

std::vector<ShapePrimitive> Liver(const Sprite& s) {
  return {ShapePrimitive::Polygon({{-0.46f, 0.12f}, {-0.2f, 0.3f}, {0.3f, 0.26f}, {0.46f, 0.1f}, {0.2f, -0.08f},
                                   {-0.1f, -0.3f}, {-0.36f, -0.16f}},
                                  s.color),
          ShapePrimitive::Polyline({{-0.05f, 0.26f}, {0.02f, -0.02f}}, 0.04f, s.accent),
          ShapePrimitive::Circle({-0.26f, 0.12f}, 0.05f, s.accent)};
}

std::vector<ShapePrimitive> Stomach(const Sprite& s) {
  return {ShapePrimitive::Polyline({{-0.08f, 0.46f}, {-0.08f, 0.26f}}, 0.1f, s.color),
          ShapePrimitive::Polygon({{-0.16f, 0.28f}, {0.06f, 0.3f}, {0.34f, 0.14f}, {0.4f, -0.14f}, {0.18f, -0.38f},
                                   {-0.22f, -0.4f}, {-0.4f, -0.24f}, {-0.2f, -0.18f}, {0.02f, -0.12f},
                                   {0.06f, 0.06f}, {-0.12f, 0.14f}},
                                  s.color),
          ShapePrimitive::Circle({0.2f, -0.1f}, 0.06f, s.accent)};
}

std::vector<ShapePrimitive> Kidney(const Sprite& s) {
  std::vector<P> bean = Lobe({0.04f, 0.0f}, 0.3f, 0.42f, -0.55f, 24);
  return {ShapePrimitive::Polygon(bean, s.color),
          ShapePrimitive::Polyline({{-0.24f, 0.0f}, {-0.44f, -0.08f}}, 0.07f, s.accent),
          ShapePrimitive::Circle({0.12f, 0.16f}, 0.06f, s.accent)};
}

}  // namespace

std::vector<ShapePrimitive> OrganIconShapes(const Sprite* sprite) {
  if (sprite == nullptr) return {};
  const std::string& n = sprite->name;
  if (n == "Heart") return Heart(*sprite);
  if (n == "Lungs") return Lungs(*sprite);
  if (n == "Liver") return Liver(*sprite);
  if (n == "Stomach") return Stomach(*sprite);
  if (n == "Kidney") return Kidney(*sprite);
  return {};
}

}  // namespace game
