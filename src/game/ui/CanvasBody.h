#pragma once
// The small overlay above an organ: its level lock, the add-to-dryer button, the drying progress,
// the unlock button and, once the path is owned, its blood filling bar.
#include <any>
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/spatial/Rect.h"
#include "game/circulation/BodyPathType.h"
#include "game/circulation/IBodyOverlay.h"
#include "game/ui/CanvasBodyView.h"

namespace engine {
class Node;
class Button;
class Text;
}  // namespace engine

namespace game {

class ProgressBar;

class CanvasBody : public engine::Component, public IBodyOverlay {
 public:
  BodyPathType type = BodyPathType::None;
  engine::Text* txtProgressDry = nullptr;
  engine::Text* txtLevelRequire = nullptr;
  engine::Button* btnUnlock = nullptr;
  engine::Button* btnAddToDry = nullptr;
  engine::Node* imgIconBodyType = nullptr;
  engine::Node* objLock = nullptr;
  engine::Node* objProgress = nullptr;
  ProgressBar* progressBar = nullptr;
  float currentFill = 0.0f;
  int totalPiece = -1;
  int levelRequire = -1;
  std::function<void()> actionUnlock;

  // The organ this overlay floats over (its world position is followed on screen).
  engine::Node* followTarget = nullptr;
  // Canvas pixels above the organ's centre where the overlay sits.
  float liftPixels = 150.0f;

  void CheckShowPanel() override;
  // Where an overlay centred at `centre` (canvas pixels) sits so that it stays on the canvas and
  // clear of the HUD's side buttons.
  static glm::vec2 KeepOverlayClear(glm::vec2 centre, const std::optional<engine::Rect>& sideColumn);
  // What the organ hands its overlay: its type and its unlock (the ice bursting).
  void Bind(BodyPathType bodyType, std::function<void()> unlock) override {
    SetBodyType(bodyType);
    SetActionUnlock(std::move(unlock));
  }
  void SetProgress(float fraction) override { ChangeProgressBar(fraction); }
  void ChangeProgressBar(float changeFill);
  void ChangeTextProgress(BodyPathType bodyType);
  // The bus form: a dried piece of the given organ.
  void OnPieceDryDone(const std::any& bodyType);
  void ChangeTextLevel();
  void UnlockPath();
  void AddToDry();
  void PanelDefault();
  void SetActionUnlock(std::function<void()> action) { actionUnlock = std::move(action); }
  void SetBodyType(BodyPathType bodyType) { type = bodyType; }

  // What the overlay showed last, for tests and the state snapshot.
  const CanvasBodyView& LastView() const { return lastView_; }

 protected:
  void Awake() override;
  void Present() override;  // follows its organ on screen
  void OnDestroy() override;

 private:
  CanvasBodyView lastView_;
};

}  // namespace game
