#include "game/ui/CanvasBody.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyDataSave.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/AudioManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/SpriteDataConfig.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {
ProfileManager& Profile() { return ProfileManager::Instance(); }
void PlayCollect() {
  if (AudioManager* audio = GameManager::Instance().audioManager) audio->PlaySoundEffect(SoundId::SFX_CollectOrgans, 1.0f);
}
}  // namespace

void CanvasBody::Awake() {
  EventManager::AddListener(EventName::LevelUp, this, &CanvasBody::ChangeTextLevel);
  EventManager::AddListener(EventName::PieceDryDone, this, &CanvasBody::OnPieceDryDone);
  ui::OnClick(btnUnlock, [this] { UnlockPath(); });
  ui::OnClick(btnAddToDry, [this] { AddToDry(); });
}

void CanvasBody::OnDestroy() {
  EventManager::RemoveListener(EventName::LevelUp, this, &CanvasBody::ChangeTextLevel);
  EventManager::RemoveListener(EventName::PieceDryDone, this, &CanvasBody::OnPieceDryDone);
}

void CanvasBody::Present() {
  if (followTarget == nullptr) return;
  glm::vec2 p = ui::WorldToCanvas(world(), followTarget->Position());
  p.y -= liftPixels;
  PanelVeinConnector* hud = UIManager::Instance().panelVeinConnector;
  std::optional<engine::Rect> column;
  if (hud != nullptr) column = hud->SideColumnRect();
  ui::MoveToCanvasPoint(node(), KeepOverlayClear(p, column));
}

glm::vec2 CanvasBody::KeepOverlayClear(glm::vec2 centre, const std::optional<engine::Rect>& sideColumn) {
  constexpr float kHalfW = 155.0f, kHalfH = 60.0f, kGap = 12.0f;
  // The lock, the buttons and the counts of an organ by the right edge would run under the side
  // buttons: such an overlay moves left until it clears them.
  if (sideColumn && centre.y + kHalfH > sideColumn->y && centre.y - kHalfH < sideColumn->y + sideColumn->height)
    centre.x = std::min(centre.x, sideColumn->x - kGap - kHalfW);
  centre.x = std::clamp(centre.x, kHalfW + kGap, engine::kCanvasWidth - kHalfW - kGap);
  return centre;
}

void CanvasBody::CheckShowPanel() {
  ProfileManager& profile = Profile();
  const BodyDataSave& save = profile.playerData.bodyDataSave;
  const OrganDryerSave& dryer = profile.playerData.organDryerSave;
  CanvasBodyInputs in;
  in.owned = save.IsHaveBodyPath(type);
  in.currentFill = currentFill;
  if (levelRequire == -1) levelRequire = profile.dataConfig.bodyDataConfig.GetLevelUnlock(type);
  in.levelRequire = levelRequire;
  in.isNextPath = save.nextBodyPath == type;
  in.playerLevel = save.currentLevel;
  in.dried = dryer.CheckIsDryed(type);
  in.drying = dryer.CheckIsDrying(type);
  lastView_ = ComputeCanvasBodyView(in);

  if (progressBar != nullptr) progressBar->node().SetActive(lastView_.showProgressBar);
  if (levelRequire <= 0) return;
  PanelDefault();
  if (!in.isNextPath) return;
  if (lastView_.setIcon && imgIconBodyType != nullptr)
    ui::SetIcon(*imgIconBodyType, profile.dataConfig.spriteDataConfig.GetBodyPartSprite(type));
  ui::SetActive(objLock, lastView_.showLock);
  if (lastView_.showLock) {
    ChangeTextLevel();
    return;
  }
  if (btnUnlock != nullptr) btnUnlock->node().SetActive(lastView_.showUnlock);
  if (btnAddToDry != nullptr) btnAddToDry->node().SetActive(lastView_.showAddToDry);
  ui::SetActive(objProgress, lastView_.showProgress);
  if (lastView_.showProgress) ChangeTextProgress(type);
}

void CanvasBody::PanelDefault() {
  if (btnUnlock != nullptr) btnUnlock->node().SetActive(false);
  if (btnAddToDry != nullptr) btnAddToDry->node().SetActive(false);
  ui::SetActive(objLock, false);
  ui::SetActive(objProgress, false);
}

void CanvasBody::ChangeProgressBar(float changeFill) {
  currentFill = changeFill;
  if (progressBar == nullptr) return;
  if (changeFill < 1.0f) {
    progressBar->ChangeFill(changeFill);
  } else if (progressBar->node().ActiveSelf()) {
    progressBar->node().SetActive(false);
  }
}

void CanvasBody::ChangeTextProgress(BodyPathType bodyType) {
  ProfileManager& profile = Profile();
  if (totalPiece == -1) {
    const OrganInfo* info = profile.dataConfig.organDataConfig.GetOrganInfo(bodyType);
    totalPiece = info != nullptr ? info->pieceAmount : 0;
  }
  ui::SetText(txtProgressDry, std::to_string(profile.playerData.organDryerSave.GetOrganPieceRemain(bodyType)) +
                                  "/" + std::to_string(totalPiece));
}

void CanvasBody::OnPieceDryDone(const std::any& bodyType) {
  // The dryer raises this without an organ, so this only runs if a sender names one; then only
  // that organ's overlay redraws its count. Otherwise CheckShowPanel refreshes the text.
  const auto* organ = std::any_cast<BodyPathType>(&bodyType);
  if (organ != nullptr && *organ == type) ChangeTextProgress(*organ);
}

void CanvasBody::ChangeTextLevel() {
  ui::SetText(txtLevelRequire, "Level " + std::to_string(Profile().playerData.bodyDataSave.currentLevel) + "/" +
                                   std::to_string(levelRequire));
}

void CanvasBody::UnlockPath() {
  PlayCollect();
  if (btnUnlock != nullptr) btnUnlock->node().SetActive(false);
  GameManager::Instance().AddBodyPath(type);
  if (actionUnlock) actionUnlock();
}

void CanvasBody::AddToDry() {
  PlayCollect();
  if (btnAddToDry != nullptr) btnAddToDry->node().SetActive(false);
  if (type == BodyPathType::Lungs1) return;
  ProfileManager& profile = Profile();
  profile.playerData.organDryerSave.AddOrganToDry(type);
  const Sprite* icon = profile.dataConfig.spriteDataConfig.GetBodyPartSprite(type);
  if (PanelVeinConnector* hud = UIManager::Instance().panelVeinConnector) hud->AddOrganDry(followTarget, icon);
  // The queued organ now shows its drying progress.
  CheckShowPanel();
}

}  // namespace game
