#pragma once
// The authored values of vein repair (assets/scenes/repair.json): how the virus markers crawl
// along a broken vein, where the repair button floats, the colours of the fade, and the two
// mini-games' scenes (the shooting game's box, gun and viruses; the tapping game's holes). Read
// and checked once; a broken file throws AssetError naming the file and the field.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace game {

class ConfigNode;

struct VeinNeedFixLayout {
  float speed = 0.1f;   // curve time per second
  float minTime = 0.2f;
  float maxTime = 0.8f;
  float size = 0.6f;    // the marker picture's width and height, world units
};

struct ShootVirusKind {
  float hp = 3.0f;
  float speed = 2.0f;
  float timeStun = 0.6f;
  float size = 1.0f;     // world units
};

struct ShootingLayout {
  glm::vec3 origin{0.0f};       // where the game stands in the world
  glm::vec3 boxMin{-3, -4, 6};  // the spawn box, relative to origin
  glm::vec3 boxMax{3, 4, 12};
  float fieldOfView = 60.0f;
  // The gun.
  float speedRotate = 0.3f;
  float limitXMin = -30, limitXMax = 30, limitYMin = -30, limitYMax = 30;
  float depthRayCast = 40.0f;
  float gunDamage = 1.0f;
  float timeReDamageSetting = 0.25f;
  float consumEnergySpeed = 25.0f;
  // The energy gauge.
  float laserEnergySetting = 100.0f;
  float laserEnergyAddSpeed = 50.0f;
  float timeRefillEnergy = 0.8f;
  float timeRecallTutorial = 3.0f;
  glm::vec3 vectorOffsetBlood{0.0f};
  ShootVirusKind viruss1, viruss2;
};

struct TappingLayout {
  glm::vec3 origin{0.0f};
  float cameraSize = 8.0f;
  std::vector<glm::vec2> nests;  // relative to origin
  int wonPoint = 5;
  float virusSize = 2.2f;
  // Of a hundred viruses called, how many come up as good cells (0: never).
  int goodCellPercent = 0;
};

struct RepairScene {
  VeinNeedFixLayout marker;
  glm::vec3 buttonOffset{0.0f, 0.9f, 0.0f};
  engine::Color fadeIn;   // covering
  engine::Color fadeOut;  // clear
  ShootingLayout shooting;
  TappingLayout tapping;

  static RepairScene Load(const std::string& path);
  static RepairScene Parse(const std::string& file, const std::string& text);
  static RepairScene FromConfig(const ConfigNode& root);
  static const RepairScene& Shared();
  static std::string DefaultPath();
  static void SetPath(std::string path);
};

}  // namespace game
