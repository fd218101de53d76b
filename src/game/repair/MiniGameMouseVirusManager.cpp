#include "game/repair/MiniGameMouseVirusManager.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/Haptics.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/repair/MouseVirus.h"
#include "game/repair/PanelGameMouseVirus.h"
#include "game/save/ProfileManager.h"
#include "game/ui/PoolingEffect.h"
#include "game/ui/UIManager.h"

namespace game {

PanelGameMouseVirus* MiniGameMouseVirusManager::Panel() {
  if (panelGameMouseVirus == nullptr)
    panelGameMouseVirus = UIManager::Instance().GetPanelComponent<PanelGameMouseVirus>(UIPanelType::PanelGameMouseVirus);
  return panelGameMouseVirus;
}

void MiniGameMouseVirusManager::InitViruss(BodyPathType type) {
  bodyType = type;
  complete = false;
  showCounter = 0.0f;
  showCooldown = kFirstWaveSeconds;
  currentPoint = 0;
  if (content != nullptr) content->SetActive(true);
  ResetVirusNests();
  UIManager::Instance().ShowPanelGameMouseVirus();
  if (PanelGameMouseVirus* panel = Panel()) panel->UpdateRemain();
}

void MiniGameMouseVirusManager::ResetVirusNests() {
  for (VirusNest& nest : virusNests) nest.empty = true;
}

void MiniGameMouseVirusManager::Update() {
  if (complete) return;
  showCounter += world().time().deltaTime;
  if (showCounter < showCooldown) return;
  showCounter = 0.0f;
  showCooldown = world().random().Range(kWaveMinSeconds, kWaveMaxSeconds);
  OnCallViruss();
}

void MiniGameMouseVirusManager::OnCallViruss() {
  const int count = !HasVirusDied() ? 2 : world().random().Range(1, 3);
  for (int i = 0; i < count; ++i) OnCallVirus();
}

VirusNest* MiniGameMouseVirusManager::GetEmptyNest() {
  const int n = static_cast<int>(virusNests.size());
  for (int i = 0; i < n; ++i) {
    VirusNest& nest = virusNests[static_cast<size_t>(world().random().Range(0, n))];
    if (nest.empty) return &nest;
  }
  return nullptr;
}

MouseVirus* MiniGameMouseVirusManager::GetFreeMouseVirus() {
  for (MouseVirus* v : mouseVirus)
    if (v->free) return v;
  if (mouseVirusPrefab == nullptr || virusContainer == nullptr) return nullptr;
  MouseVirus& made = mouseVirusPrefab(*virusContainer);
  made.manager = this;
  made.FirstInit();
  mouseVirus.push_back(&made);
  return &made;
}

void MiniGameMouseVirusManager::OnCallVirus() {
  VirusNest* nest = GetEmptyNest();
  if (nest == nullptr) return;
  MouseVirus* virus = GetFreeMouseVirus();
  if (virus == nullptr) return;
  virus->OnCall(*nest);
}

void MiniGameMouseVirusManager::AddPoint() {
  if (complete) return;
  ++currentPoint;
  if (PanelGameMouseVirus* panel = Panel()) panel->UpdateRemain();
  if (currentPoint >= wonPoint) EndGame();
}

void MiniGameMouseVirusManager::SubPoint() {
  // The buzz comes whatever the vibration setting says: it is the warning of a wrong tap.
  GameManager* game = GameManager::Find();
  engine::IHaptics& haptics =
      game != nullptr && game->vibrationManager != nullptr ? *game->vibrationManager : world().services().Haptics();
  haptics.Play("success");
  if (!complete) {
    if (currentPoint > 0) --currentPoint;
    if (PanelGameMouseVirus* panel = Panel()) panel->UpdateRemain();
  }
  if (PanelGameMouseVirus* panel = Panel()) panel->OnAlert();
}

void MiniGameMouseVirusManager::EndGame() {
  complete = true;
  if (PanelGameMouseVirus* panel = Panel()) panel->ShowWin();
  UIManager::Instance().ShowPanelSwitchMode([this] { Won(); });
}

void MiniGameMouseVirusManager::Won() {
  UIManager::Instance().ClosePanelGameMouseVirus();
  ProfileManager::Instance().playerData.bodyDataSave.RemoveVeinFix(bodyType);
  GameManager::Instance().SwitchMode(PlayMode::VeinConnector);
  if (content != nullptr) content->SetActive(false);
}

void MiniGameMouseVirusManager::SpawnBloodEffect(glm::vec3 point) {
  engine::Node* splash = TakeFromPool(listBloodEffects, bloodEffectPref, bloodRoot);
  if (splash == nullptr) return;
  splash->SetPosition(point + glm::vec3{0.0f, 2.0f, 0.0f});
  splash->SetActive(true);
}

}  // namespace game
