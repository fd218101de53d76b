/*
 * Runs the organ dryer mode on top of the piece counts kept in the save. Init reads the save, lays
 * out the heaters and starts the slide-in; a chain of tween and delayed callbacks then plays a new
 * organ's arrival, if there is one, and ends in BecomeReady, which opens the mode to presses. A
 * pressed plate finds a free heater, the heater answers through OnDryPiece, and the save advances
 * before the plates move up. Later the heater reports the piece dried, then collected. The order
 * of organPlates is the order of the line, so a plate's index holds only until the next move.
 */
#include "game/dryer/OrganDryManager.h"

#include <algorithm>

#include "game/analytics/ProgressTracking.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "game/dryer/DryerTutorial.h"
#include "game/dryer/OrganDryer.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/dryer/OrganPlate.h"
#include "game/flow/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPlacement.h"
#include "game/ui/PanelOrganDryer.h"
#include "game/ui/SpriteDataConfig.h"
#include "game/ui/UIDryerPruchase.h"
#include "game/ui/UIDryerStatus.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// Null without a game manager, so callers test the result and the mode then runs without sound.
AudioManager* Audio() {
  GameManager* game = GameManager::Find();
  return game != nullptr ? game->audioManager : nullptr;
}

const OrganDataConfig& Config() { return ProfileManager::Instance().dataConfig.organDataConfig; }

}  // namespace

OrganDryerSave& OrganDryManager::Save() { return ProfileManager::Instance().playerData.organDryerSave; }

// True until DryOrgan2 is finished. Without a tutorial manager the answer is false, so heaters use
// their level's drying time and no lesson step is executed.
bool OrganDryManager::InDryTutorial() {
  GameManager* game = GameManager::Find();
  if (game == nullptr || game->tutorialManager == nullptr) return false;
  return !game->tutorialManager->CheckTutorialFinished(TutorialType::DryOrgan2);
}

engine::Color OrganDryManager::OrganColor(BodyPathType type) {
  const Sprite* sprite = ProfileManager::Instance().dataConfig.spriteDataConfig.GetBodyPartSprite(type);
  return sprite != nullptr ? sprite->color : engine::Color::FromRGB(0xE07A8A);
}

void OrganDryManager::Awake() {
  // The panel comes to life with the manager; its widget lists are the heaters' widgets.
  if (panelOrganDryer == nullptr && !organDryers.empty())
    panelOrganDryer = UIManager::Instance().GetPanelComponent<PanelOrganDryer>(UIPanelType::PanelOrganDryer);
  if (panelOrganDryer != nullptr) {
    uIDryerStatuses = panelOrganDryer->GetUIDryerStatuses();
    uIDryerPruchases = panelOrganDryer->GetUIDryerPruchases();
    PlaceDryerTutorial(*this, *panelOrganDryer);
  }
  // Each heater's placement in every layout; a layout without one hides it.
  for (OrganDryer* dryer : organDryers) dryer->stateTrs.clear();
  // Afterwards each heater holds exactly one entry per layout, so Init can index stateTrs by the
  // layout number. With three layouts and a heater missing from the first, its list reads empty,
  // placed, placed.
  for (const StateTransform& layout : stateTransforms) {
    for (size_t i = 0; i < organDryers.size(); ++i) {
      if (i < layout.transforms.size()) organDryers[i]->stateTrs.emplace_back(layout.transforms[i]);
      else organDryers[i]->stateTrs.emplace_back(std::nullopt);
    }
  }
  for (OrganDryer* dryer : organDryers) dryer->manager = this;
  for (OrganPlate* plate : organPlates) plate->manager = this;
}

void OrganDryManager::Update() {
  // Heaters heat in every mode, shown or not.
  const float dt = world().time().deltaTime;
  // The manager drives Step itself, so a heater whose own node is switched off by the layout still
  // heats.
  for (OrganDryer* dryer : organDryers) dryer->Step(dt);
}

// ---------------------------------------------------------------- entering and leaving

void OrganDryManager::Init() {
  OrganDryerSave& save = Save();
  // The layout follows the number of bought heaters: 0 or 1 give state 0, 2 or 3 give state 1, and
  // 4 or more give state 2.
  state = save.GetState();
  newOrgan = save.newOrgan;
  hasNewOrgan = save.hasNewOrgan;

  for (OrganDryer* dryer : organDryers) {
    const size_t s = static_cast<size_t>(state);
    // The bounds test has to come first, as reading stateTrs past its end is undefined. A heater
    // with no entry is hidden just like one whose entry is empty.
    const bool placed = s < dryer->stateTrs.size() && dryer->stateTrs[s].has_value();
    if (placed) {
      const DryerPlacement& p = *dryer->stateTrs[s];
      dryer->node().localPosition = {p.position.x, p.position.y, 0.0f};
      dryer->node().localScale = glm::vec3(p.scale);
    }
    dryer->node().SetActive(placed);
  }
  // Plates start together at the last slot, from which SetupPlate slides them to their own places.
  for (OrganPlate* plate : organPlates) {
    PlacePlate(*plate, static_cast<int>(organPlatesPos.size()) - 1);
    plate->SetWaiting(false);
  }
  for (size_t i = 0; i < organDryers.size(); ++i) {
    OrganDryer& dryer = *organDryers[i];
    dryer.Setup(static_cast<int>(i));
    // Done on the first Init only: later a heater may hold a piece that went on drying while the
    // mode was away, and its model must stay visible.
    if (!firstInited && dryer.organ != nullptr) dryer.organ->SetActive(false);
    if (i < uIDryerStatuses.size() && uIDryerStatuses[i] != nullptr) {
      uIDryerStatuses[i]->Setup(&dryer);
      uIDryerStatuses[i]->SetTarget(dryer.processPosRef != nullptr ? dryer.processPosRef : &dryer.node());
    }
    if (i < uIDryerPruchases.size() && uIDryerPruchases[i] != nullptr) {
      uIDryerPruchases[i]->Setup(&dryer, static_cast<int>(i));
      uIDryerPruchases[i]->SetTarget(&dryer.node());
    }
  }
  // Points into organToCuts, so that vector must not grow or be reordered while an arrival plays.
  // The first entry for the new organ wins; with no match this stays null and ContentArrived goes
  // straight to BecomeReady.
  sellectedToCut = nullptr;
  for (OrganToCut& cut : organToCuts) {
    if (cut.organObj != nullptr) cut.organObj->SetActive(false);
    if (hasNewOrgan && sellectedToCut == nullptr && cut.bodyPath == newOrgan) sellectedToCut = &cut;
  }
  // Has to follow Setup, because RestorePiece needs the unlock flag and drying time that Setup
  // loads. Later entries skip it: the heaters still have their pieces, and dealing them out again
  // would reset their timers.
  if (!firstInited) {
    RestoreDryers();
    firstInited = true;
  }
  ShowContent(true);
}

// With three pieces drying, one of them dried, and heaters 0, 1 and 3 bought, heater 0 gets piece
// 0 as done, while heaters 1 and 3 get pieces 1 and 2 half-way.
void OrganDryManager::RestoreDryers() {
  OrganDryerSave& save = Save();
  if (save.pieceDrying <= 0) return;
  // Heater timers are not stored, only the counts: the pieces on heaters are dealt out again to
  // the bought heaters in order; the first pieceDried of them are done.
  int k = 0;
  for (OrganDryer* dryer : organDryers) {
    if (k >= save.pieceDrying) break;
    if (!dryer->unlock) continue;
    dryer->RestorePiece(k, k < save.pieceDried);
    ++k;
  }
}

void OrganDryManager::DeactiveMode() {
  if (AudioManager* audio = Audio()) audio->StopOrganDrySource();
  ShowContent(false);
}

// Clears the save and the heaters together, so that no heater keeps a piece the emptied queue no
// longer holds.
void OrganDryManager::SetNewData() {
  Save().SetNewData();
  for (OrganDryer* dryer : organDryers) dryer->ResetForNewGame();
}

void OrganDryManager::SetWidgetsActive(bool show) {
  for (UIDryerStatus* widget : uIDryerStatuses)
    if (widget != nullptr) widget->SetActiveUI(show);
  for (UIDryerPruchase* widget : uIDryerPruchases)
    if (widget != nullptr) widget->SetActiveUI(show);
}

// Clearing isReady closes the heaters to presses in both directions. The widgets stay hidden
// through the slide and come back in BecomeReady.
void OrganDryManager::ShowContent(bool show) {
  isReady = false;
  contentShown_ = show;
  if (dryerCam != nullptr) dryerCam->node().SetActive(show);
  SetWidgetsActive(false);
  if (showingContent == nullptr) return;
  engine::Node& content = *showingContent;
  // A slide left over from an earlier call would write the same localPosition as the new one, and
  // its callback could report the arrival too early.
  world().tweens().KillTweensOf(content);
  if (!show) {
    content.SetActive(false);
    return;
  }
  content.localPosition = hideContentPos;
  content.SetActive(true);
  world().tweens().LocalMove(content, showContentPos, kContentSeconds).OnComplete([this] { ContentArrived(); });
}

void OrganDryManager::ContentArrived() {
  if (!contentShown_) return;
  if (!hasNewOrgan || sellectedToCut == nullptr || sellectedToCut->organObj == nullptr) {
    BecomeReady();
    return;
  }
  // The new organ shows whole, then falls apart: its pieces fly off one after another.
  engine::Node& organ = *sellectedToCut->organObj;
  organ.localScale = glm::vec3(0.0f);
  organ.SetActive(true);
  tracking::StartDryOrgan(newOrgan);
  // An earlier arrival may have flown these pieces away and switched them off, so each returns to
  // its rest place before the organ grows.
  for (size_t i = 0; i < sellectedToCut->pieces.size(); ++i) {
    engine::Node& piece = *sellectedToCut->pieces[i];
    if (i < sellectedToCut->piecesRest.size()) piece.localPosition = sellectedToCut->piecesRest[i];
    piece.SetActive(true);
  }
  toMovePieceIndex = 0;
  world().tweens().Scale(organ, 1.0f, kOrganScaleSeconds).OnComplete([this] { FlyNextPiece(); });
}

void OrganDryManager::FlyNextPiece() {
  if (sellectedToCut == nullptr) return;
  auto& pieces = sellectedToCut->pieces;
  if (toMovePieceIndex >= static_cast<int>(pieces.size())) {
    world().DelayedCall(kPieceGapSeconds, [this] { BecomeReady(); }).SetLink(node());
    return;
  }
  engine::Node& piece = *pieces[static_cast<size_t>(toMovePieceIndex)];
  const glm::vec3 target = cutToMovePos != nullptr ? cutToMovePos->Position() : piece.Position();
  engine::Node* parent = piece.parent();
  // LocalMove works in the parent's space, so the world target is converted first; a piece without
  // a parent uses the world position as it is.
  const glm::vec3 local = parent != nullptr ? parent->InverseTransformPoint(target) : target;
  world().tweens().LocalMove(piece, local, kPieceFlySeconds).SetEase(engine::Ease::InOutQuad).OnComplete([&piece] {
    piece.SetActive(false);
  });
  ++toMovePieceIndex;
  world().DelayedCall(kPieceGapSeconds, [this] { FlyNextPiece(); }).SetLink(node());
}

void OrganDryManager::BecomeReady() {
  // A delayed call can come in after the mode was left. Returning here keeps hasNewOrgan set in
  // the save, so the next Init plays the arrival again. The isReady test stops a second call from
  // setting up the plates twice.
  if (!contentShown_ || isReady) return;
  hasNewOrgan = false;
  Save().hasNewOrgan = false;  // stored with the record's next write
  if (sellectedToCut != nullptr && sellectedToCut->organObj != nullptr) sellectedToCut->organObj->SetActive(false);
  SetWidgetsActive(true);
  isReady = true;
  SetupPlate(true);
}

// ---------------------------------------------------------------- plates

void OrganDryManager::PlacePlate(OrganPlate& plate, int slot) {
  if (organPlatesPos.empty()) return;
  slot = std::clamp(slot, 0, static_cast<int>(organPlatesPos.size()) - 1);
  plate.node().localPosition = organPlatesPos[static_cast<size_t>(slot)];
}

// Plate j rests at slot j + 1, and surplus plates share the last slot: with 4 slots, plates 0 to 3
// go to slots 1, 2, 3 and 3. They stay in waiting until RefreshPlates runs at 0.28 s, just after
// the 0.25 s slide.
void OrganDryManager::SetupPlate(bool firstSetup) {
  OrganDryerSave& save = Save();
  const int remain = save.GetPiecesRemain();
  auto& tw = world().tweens();
  for (size_t j = 0; j < organPlates.size(); ++j) {
    OrganPlate& plate = *organPlates[j];
    const size_t slot = std::min(j + 1, organPlatesPos.empty() ? 0 : organPlatesPos.size() - 1);
    if (!organPlatesPos.empty()) tw.LocalMove(plate.node(), organPlatesPos[slot], kPlateSetupSeconds);
    plate.SetWaiting(true);
    const bool shown = static_cast<int>(j) < remain;
    plate.node().SetActive(shown);
    if (firstSetup && shown) {
      const int index = static_cast<int>(j);
      plate.SetMesh(save.GetToDryOrganMesh(index), OrganColor(save.GetToDryOrganType(index)));
    }
  }
  world().DelayedCall(kPlateSetupWait, [this] { RefreshPlates(); }).SetLink(node());
}

// Reopens the plates with indexes that match their places in organPlates. It must follow a
// reorder, as a heater looks its plate up by that index.
void OrganDryManager::RefreshPlates() {
  const int remain = Save().GetPiecesRemain();
  for (size_t j = 0; j < organPlates.size(); ++j) {
    OrganPlate& plate = *organPlates[j];
    plate.SetWaiting(false);
    plate.SetPlateIndex(static_cast<int>(j));
    plate.node().SetActive(static_cast<int>(j) < remain);
  }
}

// Expects the save to have taken the piece already. With plates A, B, C, enough slots and A taken,
// B and C slide from slots 2 and 3 to 1 and 2 while A jumps to the back. The callback then
// reorders the list to B, C, A, so plate j is at slot j + 1 again.
void OrganDryManager::MovePlatesUp(int plateIndex) {
  if (plateIndex < 0 || plateIndex >= static_cast<int>(organPlates.size())) return;
  firstMovePlate = plateIndex;
  const int remain = Save().GetPiecesRemain();
  const int slots = static_cast<int>(organPlatesPos.size());
  auto& tw = world().tweens();
  OrganPlate& taken = *organPlates[static_cast<size_t>(plateIndex)];
  // The emptied plate goes round to the far end; the ones behind it move one slot forward.
  PlacePlate(taken, std::min(slots - 1, remain));
  for (size_t j = static_cast<size_t>(plateIndex); j < organPlates.size(); ++j) {
    OrganPlate& plate = *organPlates[j];
    if (j > static_cast<size_t>(plateIndex) && j < organPlatesPos.size())
      tw.LocalMove(plate.node(), organPlatesPos[j], kPlateMoveSeconds);
    plate.SetWaiting(true);
    plate.node().SetActive(static_cast<int>(j) < remain);
  }
  OrganPlate* moved = &taken;
  world().DelayedCall(kPlateMoveWait, [this, moved] {
    OrganDryerSave& save = Save();
    moved->SetMesh(save.GetToDryOrganMesh(0), OrganColor(save.GetToDryOrganType(0)));
    // Looked up by pointer, since the plate's place in the list may have changed before this call
    // runs.
    auto it = std::find(organPlates.begin(), organPlates.end(), moved);
    if (it != organPlates.end()) {
      organPlates.erase(it);
      organPlates.push_back(moved);
    }
    RefreshPlates();
  }).SetLink(node());
}

// ---------------------------------------------------------------- presses and pieces

void OrganDryManager::OnPlatePressed(OrganPlate& plate) {
  if (plate.Waiting() || !plate.node().ActiveInHierarchy()) return;
  OrganDryer* dryer = GetFreeDryer();
  if (dryer == nullptr) return;
  // OnDryOrgan can return without taking a piece, for example when it finds no plate, so the
  // lesson step counts only if the stored count rose.
  const int before = Save().pieceDrying;
  dryer->OnDryOrgan(plate.PlateIndex());
  if (Save().pieceDrying > before) TutorialStep(tutorialPlace);
}

void OrganDryManager::TutorialStep(TutorialPlacement* step) {
  if (step != nullptr && InDryTutorial()) step->OnExecute();
}

BodyPathType OrganDryManager::OnDryPiece(int plateIndex) {
  // Whichever plate was pressed, the head of the line is the piece that goes.
  const BodyPathType type = Save().OnDryPiece();
  if (AudioManager* audio = Audio()) audio->PlayOrganDrySource();
  // Heaters ignore direct presses for 0.18 s, slightly longer than the 0.16 s MovePlatesUp takes
  // to reorder the list, so such a press cannot take a plate in the middle of the move.
  for (OrganDryer* dryer : organDryers) {
    dryer->SetWaiting(true);
    world().DelayedCall(OrganDryer::kWaitSeconds, [dryer] { dryer->SetWaiting(false); }).SetLink(dryer->node());
  }
  MovePlatesUp(plateIndex);
  return type;
}

// Reached from a heater's Step, not for pieces restored as dried, which the stored pieceDried
// already includes.
void OrganDryManager::OnPieceDried(OrganDryer& dryer) {
  Save().AddPieceDried();
  if (dryer.uIDryerStatus != nullptr) dryer.uIDryerStatus->CallDoneDry();
}

void OrganDryManager::OnCollectDryedPiece(BodyPathType bodyPathType) {
  OrganDryerSave& save = Save();
  save.OnCollectDryedPiece(bodyPathType);
  TutorialStep(tutorialCollect);
  // pieceDrying also counts dried pieces still waiting on heaters, so the sound runs until the
  // last of them is collected.
  if (save.pieceDrying <= 0)
    if (AudioManager* audio = Audio()) audio->StopOrganDrySource();
}

// ---------------------------------------------------------------- queries

bool OrganDryManager::IsMaxLevel(int level) const { return Config().IsMaxLevel(level); }
BigNumber OrganDryManager::GetUpgradePrice(int id, int level) const { return Config().GetUpgradePrice(id, level); }
float OrganDryManager::GetDryTimeByLevel(int level) const { return Config().GetDryTimeByLevel(level); }

bool OrganDryManager::IsHasDryedPiece() const {
  return std::any_of(organDryers.begin(), organDryers.end(), [](const OrganDryer* d) { return d->IsDone(); });
}

bool OrganDryManager::IsHasDryingPiece() const {
  return std::any_of(organDryers.begin(), organDryers.end(),
                     [](const OrganDryer* d) { return d->unlock && d->IsWorking() && !d->cooling; });
}

// Broader than GetFreeDryer: IsAbleToDry does not look at available, so a bought heater holding a
// dried piece counts too. pieceRemain likewise includes pieces on heaters, as it drops only on
// collection.
bool OrganDryManager::IsHasFreeDryer() const {
  if (Save().pieceRemain <= 0) return false;
  return std::any_of(organDryers.begin(), organDryers.end(),
                     [](const OrganDryer* d) { return d->unlock && d->IsAbleToDry(); });
}

// Progress of the piece that is least far along. 0 doubles as "none found yet", so idle heaters
// are passed over: 0, 0.7 and 0.3 give 0.3.
float OrganDryManager::GetDryProcess() const {
  float least = 0.0f;
  for (const OrganDryer* dryer : organDryers) {
    const float p = dryer->GetProcess();
    if (p > 0.0f && (least == 0.0f || p < least)) least = p;
  }
  return least;
}

// Earlier heaters in the list fill first. Null when each one is locked, loading, drying or holding
// a dried piece.
OrganDryer* OrganDryManager::GetFreeDryer() const {
  for (OrganDryer* dryer : organDryers)
    if (dryer->IsDryerReadyToUse()) return dryer;
  return nullptr;
}

// The index is a place in the current line. A plate that is switched off gives null, which makes
// OnDryOrgan stop before it starts loading.
OrganPlate* OrganDryManager::GetPlateByIndex(int plateIndex) const {
  if (organPlates.empty() || plateIndex < 0 || plateIndex >= static_cast<int>(organPlates.size())) return nullptr;
  if (Save().GetPiecesRemain() == 0) return nullptr;
  OrganPlate* plate = organPlates[static_cast<size_t>(plateIndex)];
  return plate->node().ActiveSelf() ? plate : nullptr;
}

}  // namespace game
