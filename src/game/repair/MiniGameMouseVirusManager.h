#pragma once
// The virus tapping game, a whack-a-mole: viruses rise out of holes in the vein's wall in waves,
// stay up a moment and sink back; each one tapped scores, and enough points repair the broken
// path, back in the main mode. Good cells may come up among them, and tapping one costs a
// point. Created from its resource the first time the game is drawn; the pools are kept.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

class MouseVirus;
class PanelGameMouseVirus;

struct VirusNest {
  bool empty = true;
  glm::vec3 position{0.0f};
  // The sorting of a virus in this hole: between the hole's pit and the mound in front of it,
  // and over the holes of the rows behind.
  int virusOrder = 0;
};

class MiniGameMouseVirusManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/MiniGameMouseVirusManager";
  static constexpr float kFirstWaveSeconds = 3.0f;
  static constexpr float kWaveMinSeconds = 2.0f;
  static constexpr float kWaveMaxSeconds = 4.0f;

  // The game's camera; the camera manager takes it on first use.
  engine::Camera* cameraMode = nullptr;
  engine::Node* content = nullptr;

  std::vector<VirusNest> virusNests;
  std::vector<MouseVirus*> mouseVirus;
  engine::Node* virusContainer = nullptr;
  using VirusFactory = MouseVirus& (*)(engine::Node& parent);
  VirusFactory mouseVirusPrefab = nullptr;

  std::vector<engine::Node*> listBloodEffects;
  using EffectFactory = engine::Node& (*)(engine::Node& parent);
  EffectFactory bloodEffectPref = nullptr;
  engine::Node* bloodRoot = nullptr;

  float showCounter = 0.0f;
  float showCooldown = 2.0f;
  int currentPoint = 0;
  int wonPoint = 5;
  bool complete = true;  // no match runs until one is started
  // Of a hundred viruses called, how many come up as good cells.
  int goodCellPercent = 0;

  BodyPathType bodyType = BodyPathType::None;
  PanelGameMouseVirus* panelGameMouseVirus = nullptr;

  // Starts a match that repairs the broken veins of `bodyType`.
  virtual void InitViruss(BodyPathType type);
  void ResetVirusNests();
  void OnCallViruss();
  void OnCallVirus();
  VirusNest* GetEmptyNest();
  MouseVirus* GetFreeMouseVirus();
  void AddPoint();
  void SubPoint();
  void EndGame();
  void SpawnBloodEffect(glm::vec3 point);
  bool HasVirusDied() const { return currentPoint > 0; }
  int GetVirussRemain() const { return wonPoint - currentPoint; }
  float GetProcess() const { return static_cast<float>(currentPoint) / static_cast<float>(wonPoint); }

 protected:
  void Update() override;

 private:
  PanelGameMouseVirus* Panel();
  void Won();
};

}  // namespace game
