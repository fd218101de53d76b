#pragma once
// The authored layout of the body (assets/scenes/body.json): the heart with its timings, the
// organs, the five vein slots of every organ path as curves, the drop speed and the drawing
// trail. Read and checked once; a broken file throws AssetError naming the file and the field.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "game/circulation/BodyPathType.h"

namespace game {

class ConfigNode;

struct BodySceneOrgan {
  std::string name;
  BodyPathType bodyType = BodyPathType::None;
  glm::vec3 position{0.0f};
  float radius = 1.0f;
  engine::Color color;
  bool ice = true;
};

struct BodySceneSlot {
  int veinID = -1;
  std::vector<glm::vec3> points;
  glm::vec3 pointSpawnEffect{0.0f};
  glm::vec3 veinHole{0.0f};
};

struct BodyScenePath {
  BodyPathType bodyType = BodyPathType::None;
  std::vector<BodySceneSlot> veins;
};

struct BodySceneHeart {
  glm::vec3 position{0.0f};
  float radius = 1.0f;
  engine::Color color;
  float fillMax = 1.0f;
  float timeCallBloodNormal = 1.0f;
  float timeCallBloodDoping = 0.2f;
  float timeRetouchSetting = 0.25f;
  float timeFillBloodSetting = 2.0f;
  float timeComeZeroSetting = 5.0f;
  float timeAddVeinNeedFix = 90.0f;
};

struct BodyScene {
  static constexpr int kSlotsPerPath = 5;

  BodySceneHeart heart;
  std::vector<BodySceneOrgan> organs;
  std::vector<BodyScenePath> veinsByBodyPaths;
  float bloodSpeed = 4.0f;
  float drawMaxDistance = 0.2f;
  float drawWidth = 0.12f;
  engine::Color drawColor;
  int bodyLayer = 10;

  static BodyScene Load(const std::string& path);
  static BodyScene Parse(const std::string& file, const std::string& text);
  static BodyScene FromConfig(const ConfigNode& root);
  // The layout of this process, read on first use and kept.
  static const BodyScene& Shared();
  static std::string DefaultPath();
  static void SetPath(std::string path);
};

}  // namespace game
