#pragma once
// One plate of the dryer's line: it carries the next pieces of the queued organs to the heaters.
// Plates move along the line's slots as pieces are taken; a press on a shown plate that is not
// moving puts the head of the line on the first free heater.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Color.h"

namespace engine {
class Node;
class ShapeRenderer;
}  // namespace engine

namespace game {

struct OrganCut;
class OrganDryManager;

class OrganPlate : public engine::Component {
 public:
  OrganDryManager* manager = nullptr;
  // The piece model on the plate and the pose from which a piece leaves it for a heater.
  engine::Node* toDryPiece = nullptr;
  engine::ShapeRenderer* toDryOrganMesh = nullptr;
  engine::Node* highOrganPos = nullptr;
  const OrganCut* defaultMesh = nullptr;
  const OrganCut* currentMesh = nullptr;
  engine::Color pieceColor = engine::Color::White();
  float pieceSize = 0.6f;

  int PlateIndex() const { return plateIndex_; }
  void SetPlateIndex(int index);
  bool Waiting() const { return waiting_; }
  void SetWaiting(bool waiting) { waiting_ = waiting; }

  // Shows `mesh` on the plate in the organ's colour; no mesh shows the default and keeps the
  // current one.
  void SetMesh(const OrganCut* mesh, engine::Color color);
  const OrganCut* GetCurrentMesh() const { return currentMesh != nullptr ? currentMesh : defaultMesh; }
  engine::Color CurrentColor() const { return pieceColor; }

  void OnPointerDown() override;

 private:
  int plateIndex_ = 0;
  bool waiting_ = false;
};

// A piece of the cut's shape on the renderer, `size` units from its centre to the edge of its
// unit square: the cut's picture when the art has one, else its outline as shapes in `color`.
// Sets the renderer's node scale.
void DrawCut(engine::ShapeRenderer& renderer, const OrganCut* cut, engine::Color color, float size);
// The cut's picture ("art/dryer/pieces/<name>.svg"), empty when the art has none.
std::string PiecePicture(const OrganCut* cut);

}  // namespace game
