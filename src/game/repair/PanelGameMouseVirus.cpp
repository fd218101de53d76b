/*
 * Shows the tapping game's progress as a bar and a percentage, both read afresh from the manager
 * on each UpdateRemain. The alert runs on a countdown that OnAlert starts and Update runs down,
 * and the win card takes the alert's place.
 */
#include "game/repair/PanelGameMouseVirus.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/foundation/ConstantValue.h"
#include "game/repair/MiniGameMouseVirusManager.h"
#include "game/repair/MiniGamePrefabs.h"
#include "game/ui/Widgets.h"

namespace game {

void PanelGameMouseVirus::OnEnable() {
  ui::SetActive(objWin, false);
  UpdateRemain();
}

void PanelGameMouseVirus::ShowWin() {
  if (objWin == nullptr) return;
  if (alertTrs != nullptr) alertTrs->SetActive(false);
  PopRepairWinCard(*objWin);
}

void PanelGameMouseVirus::UpdateRemain() {
  const MiniGameMouseVirusManager* game = world().Find<MiniGameMouseVirusManager>(true);
  const float done = game != nullptr ? game->GetProcess() : 0.0f;
  ui::SetFill(process, done);
  // Whole per cent: a float's own digits would show 3 of 5 as "60.000004%".
  ui::SetText(processTxt, std::to_string(static_cast<int>(std::lround(done * 100.0f))) + ConstantValue::STR_PERCENT);
}

// Another alert while one is showing pops again from zero size and restarts the full countdown.
void PanelGameMouseVirus::OnAlert() {
  if (alertTrs == nullptr) return;
  alertTrs->SetActive(true);
  alertTrs->localScale = glm::vec3(0.0f);
  world().tweens().Scale(*alertTrs, 1.0f, kAlertPopSeconds).SetLink(*alertTrs);
  alertCountdown = kAlertSeconds;
}

void PanelGameMouseVirus::Update() {
  // Zero or below means no alert is pending, so the hiding below happens once per alert.
  if (alertCountdown <= 0.0f) return;
  alertCountdown -= world().time().deltaTime;
  if (alertCountdown <= 0.0f && alertTrs != nullptr) alertTrs->SetActive(false);
}

}  // namespace game
