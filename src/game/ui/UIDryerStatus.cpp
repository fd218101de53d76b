#include "game/ui/UIDryerStatus.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/dryer/OrganDryManager.h"
#include "game/dryer/OrganDryer.h"
#include "game/save/ProfileManager.h"
#include "game/ui/PanelOrganDryer.h"
#include "game/ui/SpriteDataConfig.h"
#include "game/ui/Widgets.h"

namespace game {

void UIDryerStatus::Setup(OrganDryer* dryer) {
  organDryer = dryer;
  if (dryer != nullptr) {
    dryer->SetUIDryerStatus(this);
    node().localScale = glm::vec3(dryer->node().localScale.x);
  }
  ui::SetActive(organShowingObj, false);
}

void UIDryerStatus::SetActiveUI(bool show) {
  node().SetActive(show && organDryer != nullptr && organDryer->node().ActiveInHierarchy());
  if (node().ActiveSelf()) FollowTarget();
}

void UIDryerStatus::Update() {
  FollowTarget();
  if (organDryer == nullptr) return;
  ui::SetActive(doneObj, organDryer->IsDone());
  const bool drying = organDryer->unlock && organDryer->IsWorking();
  ui::SetActive(loadingObj, drying);
  if (drying) ui::SetFill(loadingFill, organDryer->GetDryStatus());
  if (tutorialCollect != nullptr && !organDryer->IsDone()) tutorialCollect->SetActive(false);
}

void UIDryerStatus::CallDoneDry() {
  if (tutorialCollect == nullptr || organDryer == nullptr) return;
  tutorialCollect->SetActive(organDryer->IsDone() && OrganDryManager::InDryTutorial());
}

void UIDryerStatus::OnCollectOrgan(BodyPathType bodyPathType) {
  if (organShowingObj == nullptr || organShowingImg == nullptr) return;
  engine::Node& icon = *organShowingObj;
  auto& tw = world().tweens();
  tw.KillTweensOf(icon);
  icon.localScale = glm::vec3(1.0f);
  if (organShowingTrs != nullptr) icon.localPosition = organShowingTrs->localPosition;
  ui::SetIcon(*organShowingImg, ProfileManager::Instance().dataConfig.spriteDataConfig.GetBodyPartSprite(bodyPathType));
  icon.SetActive(true);
  // The piece goes home: to the way back to the body, then it is gone.
  engine::Node* target = panelOrganDryer != nullptr ? panelOrganDryer->GetReturnOrganPos() : nullptr;
  const glm::vec3 to = target != nullptr && icon.parent() != nullptr
                           ? icon.parent()->InverseTransformPoint(target->Position())
                           : icon.localPosition;
  engine::Sequence fly = tw.NewSequence();
  fly.Append(tw.LocalMove(icon, to, kFlySeconds).SetEase(engine::Ease::InOutQuad));
  fly.Append(tw.Scale(icon, 0.0f, kShrinkSeconds));
  fly.AppendCallback([&icon] { icon.SetActive(false); });
  fly.SetLink(icon);
}

}  // namespace game
