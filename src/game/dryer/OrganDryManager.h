#pragma once
// The organ dryer mode: a row of heaters and a line of plates. An arriving organ shows whole and
// falls apart into its pieces, which wait on the plates; the player moves each piece onto a
// heater, waits for it to dry and collects it. Created from its resource on the first switch to
// the mode, then only deactivated and re-activated; the heaters go on heating in every mode.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"
#include "game/dryer/DryerScene.h"
#include "game/foundation/BigNumber.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

class OrganDryer;
class OrganPlate;
class OrganDryerSave;
class PanelOrganDryer;
class UIDryerStatus;
class UIDryerPruchase;
class TutorialPlacement;
struct OrganCut;

// An organ model of the scene and the pieces it falls apart into.
struct OrganToCut {
  BodyPathType bodyPath = BodyPathType::None;
  engine::Node* organObj = nullptr;
  std::vector<engine::Node*> pieces;
  std::vector<glm::vec3> piecesRest;  // where each piece sits in the whole organ
};

class OrganDryManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/OrganDryManager";
  static constexpr float kContentSeconds = 1.0f;
  static constexpr float kOrganScaleSeconds = 0.5f;
  static constexpr float kPieceFlySeconds = 1.0f;
  static constexpr float kPieceGapSeconds = 0.1f;
  static constexpr float kPlateSetupSeconds = 0.25f;
  static constexpr float kPlateSetupWait = 0.28f;
  static constexpr float kPlateMoveSeconds = 0.15f;
  static constexpr float kPlateMoveWait = 0.16f;

  // The mode's camera; the camera manager takes it on first use.
  engine::Camera* dryerCam = nullptr;

  // Scene references (the prefab fills them).
  PanelOrganDryer* panelOrganDryer = nullptr;
  std::vector<UIDryerStatus*> uIDryerStatuses;
  std::vector<UIDryerPruchase*> uIDryerPruchases;
  std::vector<OrganDryer*> organDryers;
  std::vector<OrganPlate*> organPlates;
  std::vector<glm::vec3> organPlatesPos;  // plate slots, local to the content
  std::vector<StateTransform> stateTransforms;
  engine::Node* showingContent = nullptr;
  glm::vec3 showContentPos{0.0f};
  glm::vec3 hideContentPos{0.0f};
  std::vector<OrganToCut> organToCuts;
  engine::Node* cutToMovePos = nullptr;

  // Runtime.
  int state = 0;
  BodyPathType newOrgan = BodyPathType::None;
  bool hasNewOrgan = false;
  OrganToCut* sellectedToCut = nullptr;
  int toMovePieceIndex = 0;
  bool isReady = false;
  bool firstInited = false;
  int firstMovePlate = 0;
  // The first drying lesson's steps done in the scene: a piece placed, a dried piece collected.
  TutorialPlacement* tutorialPlace = nullptr;
  TutorialPlacement* tutorialCollect = nullptr;

  // Called by the game manager (virtual so tests can record them).
  virtual void Init();
  virtual void DeactiveMode();
  virtual void SetNewData();

  // Queries of the panels and the HUD.
  bool IsMaxLevel(int level) const;
  BigNumber GetUpgradePrice(int id, int level) const;
  float GetDryTimeByLevel(int level) const;
  bool IsHasDryedPiece() const;
  bool IsHasDryingPiece() const;
  bool IsHasFreeDryer() const;
  float GetDryProcess() const;
  OrganDryer* GetFreeDryer() const;
  OrganPlate* GetPlateByIndex(int plateIndex) const;
  bool IsShowingContent() const { return contentShown_; }

  // What the heaters and plates report.
  void OnPlatePressed(OrganPlate& plate);
  // A heater took the head of the line: records the piece and moves the plates up.
  BodyPathType OnDryPiece(int plateIndex);
  void OnCollectDryedPiece(BodyPathType bodyPathType);
  void OnPieceDried(OrganDryer& dryer);

  // Whether the first organ-drying lesson is still running.
  static bool InDryTutorial();
  static OrganDryerSave& Save();
  // The organ's colour, for its pieces.
  static engine::Color OrganColor(BodyPathType type);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowContent(bool show);
  void ContentArrived();
  void FlyNextPiece();
  void BecomeReady();
  void SetupPlate(bool firstSetup);
  void MovePlatesUp(int plateIndex);
  void RefreshPlates();
  void RestoreDryers();
  void SetWidgetsActive(bool show);
  void PlacePlate(OrganPlate& plate, int slot);
  void TutorialStep(TutorialPlacement* step);

  bool contentShown_ = false;
};

}  // namespace game
