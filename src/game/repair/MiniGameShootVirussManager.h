#pragma once
// The virus shooting game: five or six viruses of two kinds drift about a box inside a vessel,
// in front of a laser gun. The player aims by dragging and fires by holding; the beam drains an
// energy gauge that refills after a short wait. The last virus's death repairs the broken path,
// back in the main mode, and the no-virus boost is offered. Created from its resource the first
// time the game is drawn; the pools of viruses and splashes are kept between matches.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

class PanelMiniGameShooting;
class Viruss;

class MiniGameShootVirussManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/MiniGameShootViruss";
  static constexpr int kViruss1PerMatch = 2;

  // The game's camera; the camera manager takes it on first use.
  engine::Camera* cameraMode = nullptr;

  // The spawn box, in the game's own space.
  float minX = -3, maxX = 3, minY = -4, maxY = 4, minZ = 8, maxZ = 14;
  glm::vec3 pointReturn{0.0f};

  // Builds one virus of its kind under `parent` (the two templates).
  using VirusFactory = Viruss& (*)(engine::Node& parent);
  VirusFactory objVirussPref = nullptr;
  VirusFactory objViruss2Pref = nullptr;
  engine::Node* enemyRoot = nullptr;
  std::vector<Viruss*> listEnemies;
  std::vector<Viruss*> listEnemies2;
  std::vector<Viruss*> listEnemiesDeath;
  int currentTotalEnemiesCount = 0;

  engine::Node* objGun = nullptr;
  engine::Node* content = nullptr;  // the vessel around the box, shown during a match

  using EffectFactory = engine::Node& (*)(engine::Node& parent);
  EffectFactory bloodEffectPref = nullptr;
  EffectFactory blood2EffectPref = nullptr;
  engine::Node* bloodRoot = nullptr;
  std::vector<engine::Node*> listBloodEffects;
  std::vector<engine::Node*> listBlood2Effects;
  glm::vec3 vectorOffsetBloodViruss1{0.0f};

  float laserEnergy = 100.0f;
  float laserEnergySetting = 100.0f;
  float laserEnergyAddSpeed = 50.0f;
  float timeRefillEnergy = 1.0f;
  float currentTimeRefill = 0.0f;
  bool onFillTime = false;

  BodyPathType bodyType = BodyPathType::None;
  PanelMiniGameShooting* panelMiniGameShooting = nullptr;
  glm::vec3 virussPosition{0.0f};

  // Starts a match that repairs the broken veins of `bodyType`.
  virtual void InitViruss(BodyPathType type);
  glm::vec3 GetRandomVector();
  void ConsumeEnergy(float amount);
  void AddEnergy(float amount);
  void OnVirussDeath(Viruss& virus);
  float GetEnergyAmount() const { return laserEnergy; }
  void ActiveGun();
  void DeactiveGun();
  void SpawnViruss();
  void SpawnViruss2();
  void SpawnBloodEffect(glm::vec3 point);
  void SpawnBlood2Effect(glm::vec3 point);
  // How many of this match's viruses are still alive.
  int AliveCount() const { return currentTotalEnemiesCount - static_cast<int>(listEnemiesDeath.size()); }
  bool InMatch() const { return inMatch_; }

 protected:
  void Update() override;

 private:
  void Spawn(std::vector<Viruss*>& pool, VirusFactory make);
  void Splash(std::vector<engine::Node*>& pool, EffectFactory make, glm::vec3 point);
  PanelMiniGameShooting* Panel();
  void ShowCount();
  void Won();

  bool inMatch_ = false;
};

}  // namespace game
