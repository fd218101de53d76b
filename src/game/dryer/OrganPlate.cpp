#include "game/dryer/OrganPlate.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/ShapeRenderers.h"
#include "game/dryer/OrganDataConfig.h"
#include "game/dryer/OrganDryManager.h"

namespace game {

void DrawCut(engine::ShapeRenderer& renderer, const OrganCut* cut, engine::Color color, float size) {
  renderer.shapes.clear();
  if (cut == nullptr || cut->outline.size() < 3) return;
  std::vector<glm::vec2> outline;
  std::vector<glm::vec2> shine;
  for (const auto& p : cut->outline) outline.push_back({p[0] * size, p[1] * size});
  // A darker rim under the piece and a soft highlight on its upper half.
  std::vector<glm::vec2> rim;
  for (const glm::vec2& p : outline) rim.push_back(p * 1.12f + glm::vec2{0.0f, -0.04f});
  for (const glm::vec2& p : outline) shine.push_back(p * 0.45f + glm::vec2{-0.08f * size, 0.18f * size});
  const engine::Color dark(color.r * 0.62f, color.g * 0.5f, color.b * 0.52f, 1.0f);
  renderer.shapes.push_back(engine::ShapePrimitive::Polygon(rim, dark));
  renderer.shapes.push_back(engine::ShapePrimitive::Polygon(outline, color));
  renderer.shapes.push_back(engine::ShapePrimitive::Polygon(shine, engine::Color(1.0f, 1.0f, 1.0f, 0.28f)));
}

void OrganPlate::SetPlateIndex(int index) {
  plateIndex_ = index;
  // The line's head is always "OrganPlate0", so a press on that name takes the next piece.
  node().name = "OrganPlate" + std::to_string(index);
}

void OrganPlate::SetMesh(const OrganCut* mesh, engine::Color color) {
  if (mesh != nullptr) {
    currentMesh = mesh;
    pieceColor = color;
  }
  if (toDryOrganMesh != nullptr)
    DrawCut(*toDryOrganMesh, mesh != nullptr ? mesh : defaultMesh, mesh != nullptr ? color : pieceColor, pieceSize);
}

void OrganPlate::OnPointerDown() {
  if (manager != nullptr) manager->OnPlatePressed(*this);
}

}  // namespace game
