/*
 * Takes one heater through its cycle by means of the flags unlock, cooling, working and available,
 * which the press handler and the manager's queries read. OnDryOrgan lifts a piece off a plate, a
 * delayed call starts the heating, the manager's Step calls time it, and CollectPiece empties the
 * heater. The stored counts change through the manager when a piece is taken, dried and collected.
 * Setup must run before a piece is restored, as it loads the level and its drying time.
 */
#include "game/dryer/OrganDryer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"
#include "game/dryer/OrganDryManager.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/dryer/OrganPlate.h"
#include "game/flow/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/ui/UIDryerStatus.h"

namespace game {

namespace {

void Play(SoundId id) {
  GameManager* game = GameManager::Find();
  if (game != nullptr && game->audioManager != nullptr) game->audioManager->PlaySoundEffect(id, 1.0f);
}

}  // namespace

void OrganDryer::OnEnable() {
  // Each time the heater shows: its piece rests on it, nothing is on its way and presses count.
  if (organ != nullptr && organPos != nullptr) {
    organ->localPosition = organPos->localPosition;
    organ->localEulerAngles = organPos->localEulerAngles;
  }
  cooling = false;
  waiting_ = false;
  // working is kept while the heater is hidden, because Step goes on running, so the visuals are
  // matched to it again here.
  FollowWorking();
}

void OrganDryer::SetDry(bool dry) {
  if (animator == nullptr) return;
  animator->SetBool(kDryParam, dry);
}

void OrganDryer::FollowWorking() {
  if (activeObj != nullptr) activeObj->SetActive(working);
  if (deactiveObj != nullptr) deactiveObj->SetActive(!working);
  if (animator != nullptr) animator->SetEnabled(working);
  SetDry(working);
}

void OrganDryer::Setup(int dryerId) {
  id = dryerId;
  OrganDryerSave& save = OrganDryManager::Save();
  unlock = save.IsDryerUnlocked(id);
  if (lockDryer != nullptr) lockDryer->SetActive(!unlock);
  if (unlockedDryer != nullptr) unlockedDryer->SetActive(unlock);
  level = save.GetDryerLevel(id);
  // A heater that is not bought has level 0 and keeps the time it had.
  if (level > 0 && manager != nullptr) dryTimeRequire = manager->GetDryTimeByLevel(level);
  if (animator != nullptr) animator->SetEnabled(working && !available);
  SetDry(working);
}

void OrganDryer::ShowPiece(const OrganCut* mesh, engine::Color organColor, engine::Color tint) {
  organColor_ = organColor;
  if (organRenderer != nullptr) {
    DrawCut(*organRenderer, mesh, organColor, manager != nullptr ? DryerScene::Shared().pieceSize : 0.6f);
    organRenderer->color = tint;
  }
  if (organ != nullptr) organ->SetActive(true);
}

void OrganDryer::OnDryOrgan(int plateIndex) {
  if (manager == nullptr) return;
  dryTimeRequire = OrganDryManager::InDryTutorial() ? kTutorialDryTime : manager->GetDryTimeByLevel(level);
  OrganPlate* plate = manager->GetPlateByIndex(plateIndex);
  if (plate == nullptr) return;
  // Set only once a plate is found: the delayed SetWorking below clears it, and an early return
  // after this point would leave the heater refusing presses.
  cooling = true;

  auto& tw = world().tweens();
  if (organ != nullptr) {
    // The piece lifts off the plate and swings over onto the heater.
    if (plate->highOrganPos != nullptr) {
      organ->SetPosition(plate->highOrganPos->Position());
      organ->localEulerAngles = plate->highOrganPos->EulerAngles();
    }
    ShowPiece(plate->GetCurrentMesh(), plate->CurrentColor(), frezedColor);
    // An older tween would go on writing the same renderer's colour.
    colorTween_.Kill();
    if (organRenderer != nullptr) {
      engine::ShapeRenderer* r = organRenderer;
      // The colour starts changing at lift-off, while dryTime starts 1.5 s later. In the lesson
      // the colour is complete at 5 s and the piece is done at about 6.5 s.
      colorTween_ = tw.To([r] { return r->color; }, [r](engine::Color c) { r->color = c; }, heatedColor, dryTimeRequire)
                        .SetEase(engine::Ease::Linear)
                        .SetLink(*organ);
    }
    if (organPos != nullptr) {
      tw.LocalMove(*organ, organPos->localPosition, kMoveSeconds);
      // The turns take 1 s and 0.5 s, so they end together with the 1.5 s move, when SetWorking is
      // due.
      engine::Sequence turn = tw.NewSequence();
      turn.Append(tw.LocalRotate(*organ, kTempOrganAngle, kFirstTurnSeconds));
      turn.Append(tw.LocalRotate(*organ, organPos->localEulerAngles, kMoveSeconds - kFirstTurnSeconds));
      turn.SetLink(*organ);
    }
  }
  world().DelayedCall(kMoveSeconds, [this] { SetWorking(); }).SetLink(node());
  // Has to come after the plate's pose and mesh are read, because OnDryPiece sends the plate to
  // the far end at once.
  dryingPiece = manager->OnDryPiece(plateIndex);
  Play(SoundId::SFX_CollectOrgans);
}

void OrganDryer::SetWorking() {
  working = true;
  available = false;
  cooling = false;
  dryTime = 0.0f;
  if (activeObj != nullptr) activeObj->SetActive(true);
  if (deactiveObj != nullptr) deactiveObj->SetActive(false);
  SetDry(true);
  if (animator != nullptr) animator->SetEnabled(true);
}

void OrganDryer::Step(float dt) {
  if (!working) return;
  dryTime += dt;
  if (dryTime < dryTimeRequire) return;
  // Dropping working makes sure the piece is reported once. With available also false, IsDone
  // already holds when OnPieceDried calls the status widget.
  working = false;
  available = false;
  SetDry(false);
  if (activeObj != nullptr) activeObj->SetActive(false);
  if (deactiveObj != nullptr) deactiveObj->SetActive(true);
  Play(SoundId::SFX_HeaterNotify);
  if (manager != nullptr) manager->OnPieceDried(*this);
}

void OrganDryer::CollectPiece() {
  Play(SoundId::SFX_CollectOrgans);
  working = false;
  available = true;
  const BodyPathType collected = dryingPiece;
  if (manager != nullptr) manager->OnCollectDryedPiece(collected);
  if (uIDryerStatus != nullptr) uIDryerStatus->OnCollectOrgan(collected);
  dryingPiece = BodyPathType::None;
  // Buying a level during heating can shorten dryTimeRequire but not the tween already running,
  // which could then outlast the drying and tint the next piece.
  colorTween_.Kill();
  if (organ != nullptr) organ->SetActive(false);
  if (activeObj != nullptr) activeObj->SetActive(false);
  SetDry(false);
  if (animator != nullptr) animator->SetEnabled(false);
  if (deactiveObj != nullptr) deactiveObj->SetActive(true);
}

// dryTime is kept, so a piece 8 s into a 10 s drying finishes at the next Step if the new level
// needs only 6 s.
void OrganDryer::OnPurchase() {
  OrganDryManager::Save().PurchaseDryer(id);
  Setup(id);
  // A piece already heating takes the new level's time at once.
  if (level > 0 && manager != nullptr) dryTimeRequire = manager->GetDryTimeByLevel(level);
}

void OrganDryer::ResetForNewGame() {
  level = 0;
  unlock = false;
  working = false;
  available = true;
  cooling = false;
  dryTime = 0.0f;
  dryingPiece = BodyPathType::None;
  colorTween_.Kill();
  if (organ != nullptr) organ->SetActive(false);
  // Comes after working is cleared, since the visuals are taken from that flag.
  FollowWorking();
}

// position counts from the front of the whole queue, whereas the plates' lookups start after the
// pieces already on heaters.
void OrganDryer::RestorePiece(int position, bool dried) {
  OrganDryerSave& save = OrganDryManager::Save();
  const BodyPathType type = save.GetFirstToDryOrganType(position);
  if (type == BodyPathType::None) return;  // nothing there: the heater stays empty
  dryingPiece = type;
  ShowPiece(save.GetFirstToDryOrganMesh(position), OrganDryManager::OrganColor(type), heatedColor);
  if (dried) {
    working = false;
    available = false;
    SetDry(false);
    if (activeObj != nullptr) activeObj->SetActive(false);
    if (deactiveObj != nullptr) deactiveObj->SetActive(true);
    return;
  }
  // SetWorking sets dryTime to 0, so the half-way value must be written after it: a 10 s drying
  // resumes at 5 s.
  SetWorking();
  // Time with the game closed does not count: the piece resumes half-way.
  dryTime = dryTimeRequire / 2.0f;
}

// A press either loads the piece at the front of the line, plate 0, or collects a dried one. The
// isReady test keeps presses out during the slide-in and a new organ's arrival.
void OrganDryer::OnPointerDown() {
  if (manager == nullptr || !unlock || cooling || waiting_ || working || !manager->isReady) return;
  if (IsDryerReadyToUse()) {
    OnDryOrgan(0);
    return;
  }
  if (IsDone()) CollectPiece();
}

}  // namespace game
