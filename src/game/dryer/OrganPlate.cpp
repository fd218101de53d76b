#include "game/dryer/OrganPlate.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/ShapeRenderers.h"
#include "game/dryer/OrganDataConfig.h"
#include "game/dryer/OrganDryManager.h"
#include "game/ui/GameArt.h"

namespace game {

std::string PiecePicture(const OrganCut* cut) {
  if (cut == nullptr) return {};
  std::string path = "art/dryer/pieces/" + cut->name + ".svg";
  const auto& pictures = GamePictures();
  return std::find(pictures.begin(), pictures.end(), path) != pictures.end() ? path : std::string();
}

void DrawCut(engine::ShapeRenderer& renderer, const OrganCut* cut, engine::Color color, float size) {
  renderer.shapes.clear();
  renderer.picture.clear();
  renderer.node().localScale = glm::vec3(1.0f);
  if (cut == nullptr || cut->outline.size() < 3) return;
  if (std::string picture = PiecePicture(cut); !picture.empty()) {
    // The piece's picture holds its outline in the middle 10/11 of its box.
    renderer.picture = std::move(picture);
    renderer.node().localScale = {2.2f * size, 2.2f * size, 1.0f};
    return;
  }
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
