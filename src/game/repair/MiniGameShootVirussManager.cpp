#include "game/repair/MiniGameShootVirussManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/boosts/WatchADSManager.h"
#include "game/circulation/BodyDataSave.h"
#include "game/foundation/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/repair/PanelMiniGameShooting.h"
#include "game/repair/Viruss.h"
#include "game/save/ProfileManager.h"
#include "game/ui/PoolingEffect.h"
#include "game/ui/UIManager.h"

namespace game {

PanelMiniGameShooting* MiniGameShootVirussManager::Panel() {
  if (panelMiniGameShooting == nullptr)
    panelMiniGameShooting = UIManager::Instance().GetPanelComponent<PanelMiniGameShooting>(UIPanelType::PanelMiniGameShooting);
  return panelMiniGameShooting;
}

void MiniGameShootVirussManager::InitViruss(BodyPathType type) {
  bodyType = type;
  UIManager::Instance().ShowPanelMiniGameShooting();
  if (content != nullptr) content->SetActive(true);
  ActiveGun();
  listEnemiesDeath.clear();
  inMatch_ = true;

  laserEnergy = laserEnergySetting;
  onFillTime = false;
  EventManager::TriggerEvent(EventName::LaserEnergyChange, std::any(laserEnergy / laserEnergySetting));

  currentTotalEnemiesCount = 0;
  for (int i = 0; i < kViruss1PerMatch; ++i) SpawnViruss();
  const int second = world().random().Range(0, 2) == 0 ? 3 : 4;
  for (int i = 0; i < second; ++i) SpawnViruss2();
  ShowCount();
}

glm::vec3 MiniGameShootVirussManager::GetRandomVector() {
  engine::Random& r = world().random();
  pointReturn = {r.Range(minX, maxX), r.Range(minY, maxY), r.Range(minZ, maxZ)};
  return pointReturn;
}

void MiniGameShootVirussManager::Spawn(std::vector<Viruss*>& pool, VirusFactory make) {
  ++currentTotalEnemiesCount;
  for (Viruss* v : pool)
    if (!v->node().ActiveSelf()) {
      // A reused virus starts where it last died.
      v->node().SetActive(true);
      v->ResetVirus();
      return;
    }
  if (make == nullptr || enemyRoot == nullptr) return;
  Viruss& v = make(*enemyRoot);
  v.manager = this;
  v.node().localPosition = GetRandomVector();
  v.ResetVirus();
  pool.push_back(&v);
}

void MiniGameShootVirussManager::SpawnViruss() { Spawn(listEnemies, objVirussPref); }
void MiniGameShootVirussManager::SpawnViruss2() { Spawn(listEnemies2, objViruss2Pref); }

void MiniGameShootVirussManager::Splash(std::vector<engine::Node*>& pool, EffectFactory make, glm::vec3 point) {
  // A null template makes an empty function: the pool then hands out only what it has.
  engine::Node* splash = TakeFromPool(pool, make, bloodRoot);
  if (splash == nullptr) return;
  splash->SetPosition(point);
  // The splash plays when it is shown and hides itself at its end.
  splash->SetActive(true);
}

void MiniGameShootVirussManager::SpawnBloodEffect(glm::vec3 point) { Splash(listBloodEffects, bloodEffectPref, point); }
void MiniGameShootVirussManager::SpawnBlood2Effect(glm::vec3 point) {
  Splash(listBlood2Effects, blood2EffectPref, point);
}

void MiniGameShootVirussManager::ConsumeEnergy(float amount) {
  laserEnergy = std::max(0.0f, laserEnergy - amount);
  EventManager::TriggerEvent(EventName::LaserEnergyChange, std::any(laserEnergy / laserEnergySetting));
}

void MiniGameShootVirussManager::AddEnergy(float amount) {
  laserEnergy = std::min(laserEnergySetting, laserEnergy + amount);
  EventManager::TriggerEvent(EventName::LaserEnergyChange, std::any(laserEnergy / laserEnergySetting));
}

void MiniGameShootVirussManager::ActiveGun() {
  if (objGun != nullptr) objGun->SetActive(true);
}

void MiniGameShootVirussManager::DeactiveGun() {
  if (objGun != nullptr) objGun->SetActive(false);
}

void MiniGameShootVirussManager::Update() {
  if (!onFillTime) return;
  if (currentTimeRefill < timeRefillEnergy) {
    currentTimeRefill += world().time().deltaTime;
    return;
  }
  AddEnergy(laserEnergyAddSpeed * world().time().deltaTime);
  if (laserEnergy >= laserEnergySetting) onFillTime = false;
}

void MiniGameShootVirussManager::ShowCount() {
  if (PanelMiniGameShooting* panel = Panel()) panel->ChangeEnemyCount(AliveCount(), currentTotalEnemiesCount);
}

void MiniGameShootVirussManager::OnVirussDeath(Viruss& virus) {
  // A death is counted once, however the virus got there.
  if (std::find(listEnemiesDeath.begin(), listEnemiesDeath.end(), &virus) != listEnemiesDeath.end()) return;
  virussPosition = virus.node().Position();
  if (virus.virussType == VirussType::Viruss1) SpawnBloodEffect(virussPosition + vectorOffsetBloodViruss1);
  else SpawnBlood2Effect(virussPosition + vectorOffsetBloodViruss1);
  listEnemiesDeath.push_back(&virus);
  ShowCount();
  if (inMatch_ && static_cast<int>(listEnemiesDeath.size()) >= currentTotalEnemiesCount) {
    inMatch_ = false;
    if (PanelMiniGameShooting* panel = Panel()) panel->ShowWin();
    UIManager::Instance().ShowPanelSwitchMode([this] { Won(); });
  }
}

void MiniGameShootVirussManager::Won() {
  listEnemiesDeath.clear();
  UIManager::Instance().ClosePanelMiniGameShooting();
  ProfileManager::Instance().playerData.bodyDataSave.RemoveVeinFix(bodyType);
  DeactiveGun();
  if (content != nullptr) content->SetActive(false);
  if (AudioManager* audio = world().Find<AudioManager>(true)) audio->StopLaszerSource();
  GameManager::Instance().SwitchMode(PlayMode::VeinConnector);
  if (WatchADSManager* boosts = world().Find<WatchADSManager>(true)) boosts->ShowPanelNoVirus();
}

}  // namespace game
