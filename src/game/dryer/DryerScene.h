#pragma once
// The authored layout of the organ dryer mode (assets/scenes/dryer.json): where the mode stands
// in the world and how its camera frames it, the heaters with their layouts by the number bought,
// the line of plates with its slots, where an arriving organ stands and falls apart, and the
// colours of a piece before and after drying. Read and checked once; a broken file throws
// AssetError naming the file and the field.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "game/circulation/BodyPathType.h"

namespace game {

class ConfigNode;

// Where one heater stands in a layout, and how large.
struct DryerPlacement {
  glm::vec2 position{0.0f};
  float scale = 1.0f;
};

// One layout: a placement per heater, in heater order; fewer placements hide the rest.
struct StateTransform {
  int stateId = 0;
  std::vector<DryerPlacement> transforms;
};

// The whole organ shown on arrival and the offsets its pieces fly off from, in the order they go.
struct OrganToCutLayout {
  BodyPathType bodyPath = BodyPathType::None;
  float size = 1.0f;
  std::vector<glm::vec2> pieces;
};

struct DryerScene {
  glm::vec3 origin{0.0f};
  float cameraSize = 8.0f;
  int dryers = 0;
  std::vector<StateTransform> stateTransforms;
  int plates = 0;
  std::vector<glm::vec2> plateSlots;  // one more than the plates; the last is the far end
  glm::vec2 showContentPos{0.0f};
  glm::vec2 hideContentPos{0.0f};
  glm::vec2 organShowPos{0.0f};
  glm::vec2 cutToMovePos{0.0f};
  std::vector<OrganToCutLayout> organToCuts;
  engine::Color frezedColor;
  engine::Color heatedColor;
  float pieceSize = 0.7f;

  static DryerScene Load(const std::string& path);
  static DryerScene Parse(const std::string& file, const std::string& text);
  static DryerScene FromConfig(const ConfigNode& root);
  // The layout of this process, read on first use and kept.
  static const DryerScene& Shared();
  static std::string DefaultPath();
  static void SetPath(std::string path);
};

}  // namespace game
