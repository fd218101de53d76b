#pragma once
// How the circulation code reaches the rest of the game: the save record and configuration of
// the profile manager, the play mode, the HUD, sound, haptics and the other managers. A manager
// that does not exist (yet) is skipped: with no HUD nothing is shown, and the rules still run.
#include <any>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "game/circulation/BodyPathType.h"
#include "game/circulation/DoubleIncomeTime.h"
#include "game/foundation/EventName.h"

namespace game {

class BodyDataSave;
struct BodyDataConfig;
struct UpgradeDataConfig;
class PanelVeinConnector;
class DrawLineManager;
class BodyManager;
class HeartPath;
enum class SoundId;
enum class TutorialType;

namespace circulation {

BodyDataSave& Save();
const BodyDataConfig& BodyConfig();
const UpgradeDataConfig& UpgradeConfig();

void Log(const std::string& line);
void Trigger(EventName name);
void Trigger(EventName name, const std::any& param);
// A uniform index in [0, n) from the world's random source.
int RandomIndex(int n);
SystemTime Now();
std::chrono::minutes UtcOffset();

// True in the main mode, and when no game manager runs (a bare body in a test).
bool InMainMode();
PanelVeinConnector* Hud();
DrawLineManager* DrawLine();
BodyManager* Body();
HeartPath* Heart();
bool TutorialFinished(TutorialType type);

void PlaySound(SoundId id);
void PlayWarning();
void SuccessVibration();
void SuccessWarning();
// In the main mode the heart attack mode starts now; elsewhere it waits for the return.
void BeginHeartAttack();
void BodyComplete();
// The game manager's economy entry points (the save's own operations without a game manager).
void AddBodyPath(BodyPathType type);
void AddBloodForBodyPath(BodyPathType type, float amount);
void AddBloodCoin(glm::vec3 worldPoint, float amount);

void ShowVeinConnectorPanel();
void CloseVeinNeedFixPanel();
void ShowPanelUnlockOrgan(BodyPathType type);
void ZoomCameraToDefault();

// The rhythm boosts' time left, as the boost manager counts it; nothing without a boost manager
// (a bare body in a test runs its boosts until told otherwise).
std::optional<float> AutoClickTimeLeft();
std::optional<float> DopingTimeLeft();
// Tell the boost manager that a rhythm boost has ended.
void AutoClickDone();
void DopingDone();

// The body's part of a new chapter and of a first load.
void StopHeartAndDrops();
void RebuildBody();
void RemoveAllVirusMarkers();

}  // namespace circulation
}  // namespace game
