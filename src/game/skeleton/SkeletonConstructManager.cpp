#include "game/skeleton/SkeletonConstructManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/spatial/Camera.h"
#include "game/flow/GameManager.h"
#include "game/foundation/ConstantValue.h"
#include "game/presentation/AudioManager.h"
#include "game/save/ProfileManager.h"
#include "game/skeleton/SkeletonConstructSave.h"
#include "game/skeleton/SkeletonPrefabs.h"
#include "game/ui/PanelSkeletonConstructor.h"
#include "game/ui/UIBoneAdded.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr float kFullBone = ConstantValue::BONE_CONSTRUCT_TIME;

AudioManager* Audio() {
  GameManager* game = GameManager::Find();
  return game != nullptr ? game->audioManager : nullptr;
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

void Remove(std::vector<int>& list, int value) { list.erase(std::remove(list.begin(), list.end(), value), list.end()); }

}  // namespace

SkeletonConstructSave& SkeletonConstructManager::Save() { return ProfileManager::Instance().playerData.skeletonConstructSave; }

const SkeletonConstructDataConfig& SkeletonConstructManager::Config() {
  return ProfileManager::Instance().dataConfig.skeletonConstructDataConfig;
}

void SkeletonConstructManager::Awake() {
  if (panelSkeletonConstructor == nullptr && !boneConstructTools.empty())
    panelSkeletonConstructor =
        UIManager::Instance().GetPanelComponent<PanelSkeletonConstructor>(UIPanelType::PanelSkeletonConstructor);
  if (panelSkeletonConstructor != nullptr) PlaceSkeletonTutorial(*this, *panelSkeletonConstructor);
  // Bones under construction pulse between the two colours for as long as the manager lives.
  pulse_ = baseColor;
  world()
      .tweens()
      .To([this] { return pulse_; }, [this](engine::Color c) { pulse_ = c; }, buildedColor, kPulseSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetLink(node());
  currentFreeAds = Save().freeUpgradeAds;
  freeAdsCoolDown = ConstantValue::FREE_UPGRADE_SKELETON_ADS_COOLDOWN;
}

// ---------------------------------------------------------------- entering and leaving

void SkeletonConstructManager::Init() {
  ShowContent(true);
  SkeletonConstructSave& save = Save();

  // The tools are laid out from the counts, the best first.
  for (size_t i = 0; i < boneConstructTools.size(); ++i) {
    BoneConstructTool* tool = boneConstructTools[i];
    if (tool == nullptr) continue;
    const int n = static_cast<int>(i);
    if (n < save.lv3Tool) InitTool(*tool, 3);
    else if (n < save.lv3Tool + save.lv2Tool) InitTool(*tool, 2);
    else if (n < save.lv3Tool + save.lv2Tool + save.lv1Tool) InitTool(*tool, 1);
    else tool->ActiveTool(false);
  }

  if (!inited) {
    if (panelSkeletonConstructor != nullptr) {
      const auto& widgets = panelSkeletonConstructor->uIBoneAddeds;
      for (size_t i = 0; i < boneConstructTools.size() && i < widgets.size(); ++i) {
        if (boneConstructTools[i] == nullptr || widgets[i] == nullptr) continue;
        boneConstructTools[i]->uIBoneAdded = widgets[i];
        widgets[i]->SetTarget(&boneConstructTools[i]->node());
        widgets[i]->tool = boneConstructTools[i];
      }
    }
    RebuildBones();
    StartConstructors();
    inited = true;
  } else {
    // The re-laid tools may have changed constructors (a merge frees slots in the middle).
    UpdateConstructors();
  }
  if (LasersHum())
    if (AudioManager* audio = Audio()) audio->PlayLazerSource();
}

void SkeletonConstructManager::DeactiveMode() {
  const bool wasShown = contentShown_;
  ShowContent(false);
  // Only leaving the mode closes its panel (and may bring an interstitial); every other switch
  // passes through here too. The start-up's visit leaves quietly: no player has seen the lab.
  if (!wasShown) return;
  GameManager* game = GameManager::Find();
  if (game != nullptr && game->inited) {
    UIManager::Instance().ClosePanelSkeletonConstructor();
  } else if (panelSkeletonConstructor != nullptr) {
    panelSkeletonConstructor->ShowContent(false);
    panelSkeletonConstructor->node().SetActive(false);
  }
}

void SkeletonConstructManager::ShowContent(bool show) {
  contentShown_ = show;
  if (showingContent != nullptr) showingContent->SetActive(show);
  if (skeletonCam == nullptr) return;
  skeletonCam->node().SetActive(show);
  world().tweens().KillTweensOf(skeletonCam->node());
  if (!show) return;
  engine::Camera* cam = skeletonCam;
  cam->orthographicSize = startCamSize;
  world()
      .tweens()
      .To([cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; }, showCamSize,
          kCamZoomSeconds)
      .SetLink(cam->node())
      .OnComplete([this] {
        if (contentShown_ && panelSkeletonConstructor != nullptr) panelSkeletonConstructor->ShowContent(true);
      });
}

void SkeletonConstructManager::SetNewData() {
  Save().SetNewData();
  inited = false;
  completed = false;
  for (BoneConstructTool* tool : boneConstructTools) {
    if (tool == nullptr) continue;
    tool->isFinished = false;
    tool->ActiveTool(false);
    tool->level = 1;
    tool->profit = BigNumber(1);
  }
  for (ConstructingBone& c : constructingBones) {
    c.actived = false;
    c.isFinished = false;
    c.timeRemain = kFullBone;
    c.constructSpeed = 0.0f;
    c.currentBoneIndex = 0;
    c.currentBone = nullptr;
    c.boneRenderer = nullptr;
    c.inited = false;
  }
  assignedBones.clear();
  buildedBones.clear();
  buildedCount = 0;
}

// ---------------------------------------------------------------- tools

void SkeletonConstructManager::InitTool(BoneConstructTool& tool, int toolLevel) {
  tool.actived = true;
  tool.ActiveModel(toolLevel);
  CanculateProfit(tool);
}

void SkeletonConstructManager::CanculateProfit(BoneConstructTool& tool) {
  BigNumber profit = Config().GetConstructionProfit(tool.level);
  profit.Multiply(Save().GetProfitBoneByLevel());
  tool.profit = profit;
}

int SkeletonConstructManager::ActiveToolCount() const {
  return static_cast<int>(std::count_if(boneConstructTools.begin(), boneConstructTools.end(),
                                        [](const BoneConstructTool* t) { return t != nullptr && t->actived; }));
}

bool SkeletonConstructManager::IsMaxTools() const {
  return std::all_of(boneConstructTools.begin(), boneConstructTools.end(),
                     [](const BoneConstructTool* t) { return t == nullptr || t->actived; });
}

// ---------------------------------------------------------------- bones and constructors

void SkeletonConstructManager::ShowBone(int index, const BoneMaterial& look) {
  if (index < 0 || index >= BoneCount()) return;
  engine::ShapeRenderer* bone = boneRenderers[static_cast<size_t>(index)];
  if (bone == nullptr) return;
  bone->color = look.color;
  if (look.glow > 0.0f) bone->material.SetFloat(engine::material::kGlow, look.glow);
  else bone->material.ClearFloat(engine::material::kGlow);
}

void SkeletonConstructManager::ShowAllBuilt() {
  for (int i = 0; i < BoneCount(); ++i)
    if (Contains(buildedBones, i)) ShowBone(i, buildedMat);
}

void SkeletonConstructManager::RebuildBones() {
  assignedBones.clear();
  buildedBones.clear();
  buildedCount = std::min(Save().buildedBoneCount, BoneCount());
  completed = buildedCount == BoneCount();
  pulse_ = baseColor;
  for (int i = 0; i < BoneCount(); ++i) {
    if (i < buildedCount) {
      buildedBones.push_back(i);
      ShowBone(i, buildedMat);
    } else {
      ShowBone(i, tempMat);
    }
  }
}

void SkeletonConstructManager::StartConstructors() {
  for (ConstructingBone& c : constructingBones) {
    c.isFinished = false;
    c.inited = true;
    if (c.HasActiveTool()) {
      c.actived = true;
      AssignNewBone(c);
    }
  }
  SaveAllRemains();
}

void SkeletonConstructManager::AssignNewBone(ConstructingBone& c) {
  int next = -1;
  for (int i = 0; i < BoneCount(); ++i) {
    if (!Contains(buildedBones, i) && !Contains(assignedBones, i)) {
      next = i;
      break;
    }
  }
  if (next < 0) {
    FinishWorking(c);
    Save().ManualSave();
    return;
  }
  engine::ShapeRenderer* bone = boneRenderers[static_cast<size_t>(next)];
  if (bone == nullptr) return;  // a bone without a renderer is never handed out
  assignedBones.push_back(next);
  c.currentBoneIndex = next;
  c.currentBone = &bone->node();
  c.boneRenderer = bone;
  c.timeRemain = Save().GetBoneWorkingTime(c.constructorIndex);
  UpdateConstructSpeed(c);
  if (!c.actived) return;  // its tools could not build after all
  ShowBone(next, tempMatRef);
  for (BoneConstructTool* tool : c.currentTool)
    if (tool != nullptr) tool->SetTarget(c.currentBone);
  SaveRemain(c);
}

void SkeletonConstructManager::UpdateConstructSpeed(ConstructingBone& c) {
  float speed = 0.0f;
  for (const BoneConstructTool* tool : c.currentTool)
    if (tool != nullptr && tool->actived) speed += Config().GetConstructionSpeed(tool->level);
  c.constructSpeed = speed * Save().GetSpeedBoneByLevel();
  if (c.constructSpeed > 0.0f) return;
  // Nothing builds here any more: the bone goes back and its progress is lost.
  c.actived = false;
  c.isFinished = true;
  c.timeRemain = kFullBone;
  SaveRemain(c);
  ReleaseBone(c);
  for (BoneConstructTool* tool : c.currentTool)
    if (tool != nullptr && tool->actived) tool->ActiveTool(false);
}

void SkeletonConstructManager::ReleaseBone(ConstructingBone& c) {
  if (c.currentBone == nullptr) return;
  const int index = c.currentBoneIndex;
  Remove(assignedBones, index);
  if (!Contains(buildedBones, index)) ShowBone(index, tempMat);
  c.currentBone = nullptr;
  c.boneRenderer = nullptr;
}

void SkeletonConstructManager::UpdateConstructors() {
  for (ConstructingBone& c : constructingBones) {
    UpdateConstructSpeed(c);
    const bool hasTool = c.HasActiveTool();
    if (hasTool && !c.actived && !completed) {
      c.actived = true;
      c.isFinished = false;
      for (BoneConstructTool* tool : c.currentTool)
        if (tool != nullptr) tool->isFinished = false;
      AssignNewBone(c);
    } else if (!hasTool) {
      ReleaseBone(c);
    } else if (c.currentBone != nullptr) {
      // A tool that joined a working constructor aims at its bone.
      for (BoneConstructTool* tool : c.currentTool)
        if (tool != nullptr && tool->actived) tool->SetTarget(c.currentBone);
    } else if (c.isFinished) {
      for (BoneConstructTool* tool : c.currentTool)
        if (tool != nullptr && tool->actived) tool->FinishWorking();
    }
  }
}

void SkeletonConstructManager::SaveRemain(const ConstructingBone& c) {
  Save().InitBoneWorkingTime(c.constructorIndex, c.timeRemain == 0.0f ? kFullBone : c.timeRemain);
}

void SkeletonConstructManager::SaveAllRemains() {
  for (const ConstructingBone& c : constructingBones) SaveRemain(c);
}

void SkeletonConstructManager::FinishConstrucOneBone(ConstructingBone& c) {
  const int index = c.currentBoneIndex;
  buildedBones.push_back(index);
  Remove(assignedBones, index);
  c.currentBone = nullptr;
  c.boneRenderer = nullptr;
  buildedCount = Save().FinishOneBone();
  if (panelSkeletonConstructor != nullptr) panelSkeletonConstructor->UpdateBuildProcess();
  if (buildedCount >= BoneCount()) {
    completed = true;
    FinishWorking(c);
    GameManager* game = GameManager::Find();
    if (panelSkeletonConstructor != nullptr && game != nullptr && game->GetPlayMode() == PlayMode::SkeletonConstructor)
      panelSkeletonConstructor->ShowPopupComplete();
    for (int i = 0; i < BoneCount(); ++i) ShowBone(i, buildedMat);
    for (ConstructingBone& other : constructingBones) FinishWorking(other);
    // Every laser is off now; so is their sound.
    if (contentShown_)
      if (AudioManager* audio = Audio()) audio->StopLaszerSource();
    return;
  }
  AssignNewBone(c);
  ShowAllBuilt();
}

void SkeletonConstructManager::FinishWorking(ConstructingBone& c) {
  ReleaseBone(c);
  c.isFinished = true;
  for (BoneConstructTool* tool : c.currentTool)
    if (tool != nullptr) tool->FinishWorking();
}

// ---------------------------------------------------------------- every frame

void SkeletonConstructManager::Update() {
  // Bones under construction take the pulse's colour.
  tempMatRef.color = pulse_;
  for (int index : assignedBones) ShowBone(index, tempMatRef);
  if (completed) return;
  const float dt = world().time().deltaTime;
  StepBuilding(dt);
  StepPayouts(dt);
  saveCounter += dt;
  if (saveCounter >= saveCoolDown) {
    saveCounter = 0.0f;
    SaveAllRemains();
  }
  freeAdsCounter += dt;
  if (freeAdsCounter >= freeAdsCoolDown) {
    freeAdsCounter = 0.0f;
    currentFreeAds = ConstantValue::FREE_UPGRADE_SKELETON_ADS;
    Save().ResetFreeUpgradeAds();
    if (panelSkeletonConstructor != nullptr && panelSkeletonConstructor->node().ActiveInHierarchy())
      panelSkeletonConstructor->UpdateUI();
  }
}

void SkeletonConstructManager::StepBuilding(float dt) {
  for (ConstructingBone& c : constructingBones) {
    if (completed) return;
    if (!c.actived || c.currentBone == nullptr || c.timeRemain < 0.0f) continue;
    c.timeRemain -= c.constructSpeed * dt;
    if (c.timeRemain > 0.0f) continue;
    c.timeRemain = kFullBone;
    SaveRemain(c);
    ShowBone(c.currentBoneIndex, buildedMat);
    FinishConstrucOneBone(c);
  }
}

void SkeletonConstructManager::StepPayouts(float dt) {
  if (Save().completed) return;
  for (BoneConstructTool* tool : boneConstructTools) {
    if (tool == nullptr || !tool->actived) continue;
    tool->profitCounter += dt;
    if (tool->profitCounter < tool->profitCooldown) continue;
    tool->profitCounter = 0.0f;
    tool->DrawNextPayout();
    AddCurrency(tool->profit);
    if (contentShown_ && tool->uIBoneAdded != nullptr) tool->uIBoneAdded->AddBone(tool->profit);
  }
}

// ---------------------------------------------------------------- what the panel asks

// The record's currency event refreshes the panel.
void SkeletonConstructManager::AddCurrency(const BigNumber& amount) { Save().AddCurrency(amount); }

void SkeletonConstructManager::ConsumeCurrency(const BigNumber& amount) { Save().ConsumeCurrency(amount); }

bool SkeletonConstructManager::IsEnoughCurrency(const BigNumber& amount) const { return Save().IsEnoughCurrency(amount); }

bool SkeletonConstructManager::IsAbleToActiveNewTool() const {
  const SkeletonConstructSave& save = Save();
  // During the lesson the tool is free; a slot must still be free to take it.
  if (SkeletonConstructSave::InSkeletonTutorial()) return !IsMaxTools();
  return !save.completed && !IsMaxTools() && save.IsEnoughCurrency(save.GetBonePrinterPriceByLevel()) &&
         !save.IsMaxToolLevel();
}

bool SkeletonConstructManager::IsAbleToUpgradeSpeed() const {
  const SkeletonConstructSave& save = Save();
  return !save.completed && save.IsEnoughCurrency(save.GetSpeedBonePriceByLevel()) && !save.IsMaxSpeedBoneLevel();
}

bool SkeletonConstructManager::IsAbleToUpgradeProfit() const {
  const SkeletonConstructSave& save = Save();
  return !save.completed && save.IsEnoughCurrency(save.GetProfitBonePriceByLevel()) && !save.IsMaxProfitBoneLevel();
}

bool SkeletonConstructManager::IsHasMergeSlot() {
  int lv1 = 0;
  int lv2 = 0;
  for (const BoneConstructTool* tool : boneConstructTools) {
    if (tool == nullptr || !tool->actived) continue;
    if (tool->level == 1 && ++lv1 >= 3) {
      mergeLv1 = true;
      mergeLv2 = false;
      return true;
    }
    if (tool->level == 2 && ++lv2 >= 3) {
      mergeLv1 = false;
      mergeLv2 = true;
      return true;
    }
  }
  mergeLv1 = mergeLv2 = false;
  return false;
}

bool SkeletonConstructManager::IsAbleToMerge() {
  const SkeletonConstructSave& save = Save();
  if (save.completed || !save.IsEnoughCurrency(save.GetMergeBonePriceByLevel()) || save.IsMaxMergeBoneLevel())
    return false;
  return IsHasMergeSlot();
}

void SkeletonConstructManager::ConsumeFreeAds() {
  currentFreeAds -= 1;
  freeAdsCounter = 0.0f;
  Save().ConsumeFreeUpgradeAds();
}

// The lasers hum while tools work; a skeleton built to its last bone has none at work.
bool SkeletonConstructManager::LasersHum() const { return Save().IsSoundNeedPlay() && !completed; }

void SkeletonConstructManager::ActiveNewTool() {
  auto slot = std::find_if(boneConstructTools.begin(), boneConstructTools.end(),
                           [](const BoneConstructTool* t) { return t != nullptr && !t->actived; });
  if (slot == boneConstructTools.end()) return;
  BoneConstructTool& tool = **slot;
  tool.isFinished = false;
  tool.ActiveTool(true);
  CanculateProfit(tool);
  Save().ActiveNewTool();
  if (LasersHum() && contentShown_)
    if (AudioManager* audio = Audio()) audio->PlayLazerSource();
  UpdateConstructors();
}

void SkeletonConstructManager::UpgadeSpeed() {
  Save().UpgadeSpeed();
  for (ConstructingBone& c : constructingBones) UpdateConstructSpeed(c);
}

void SkeletonConstructManager::UpgadeProfit() {
  Save().UpgadeProfit();
  for (BoneConstructTool* tool : boneConstructTools)
    if (tool != nullptr) CanculateProfit(*tool);
}

void SkeletonConstructManager::MergeTool() {
  const int level = mergeLv1 ? 1 : (mergeLv2 ? 2 : 0);
  if (level == 0) return;
  Save().MergeTool(level);
  int seen = 0;
  for (BoneConstructTool* tool : boneConstructTools) {
    if (tool == nullptr || !tool->actived || tool->level != level) continue;
    if (seen == 0) {
      tool->ActiveModel(level + 1);
      CanculateProfit(*tool);
    } else {
      tool->ActiveTool(false);
    }
    if (++seen == 3) break;
  }
  UpdateConstructors();
  IsHasMergeSlot();
}

std::optional<SkeletonQuest> SkeletonConstructManager::GetQuestInfo() {
  currentSkeletonQuest = Config().GetSkeletonQuest(Save().currentQuest);
  return currentSkeletonQuest;
}

float SkeletonConstructManager::GetQuestProcess() const {
  const int q = Save().currentQuest;
  const float last = static_cast<float>(Config().GetLastBuildRequire(q));
  const float next = static_cast<float>(Config().GetBuildRequire(q));
  // The first quest's bar runs from 0 to 0: it shows full once a bone is built.
  if (next <= last) return buildedCount > 0 ? 1.0f : 0.0f;
  return (static_cast<float>(buildedCount) - last) / (next - last);
}

bool SkeletonConstructManager::IsAbleToClaimQuest() const {
  const int q = Save().currentQuest;
  return buildedCount > 0 && buildedCount >= Config().GetBuildRequire(q) && Config().GetSkeletonQuest(q).has_value();
}

void SkeletonConstructManager::ClaimQuest() {
  const std::optional<SkeletonQuest> quest = GetQuestInfo();
  if (!quest) return;
  Save().ClaimQuest();
  AddCurrency(quest->bonesReward);
}

bool SkeletonConstructManager::CheckAbleToClaimComplete() const {
  return !Save().completed && Save().buildedBoneCount >= BoneCount();
}

void SkeletonConstructManager::ClaimCompleteMode() {
  Save().FinishGame();
  // The bones and tools settle first: the check below may end the playthrough, and the next
  // chapter must start with a bare skeleton.
  for (int i = 0; i < BoneCount(); ++i) ShowBone(i, buildedMat);
  for (ConstructingBone& c : constructingBones) FinishWorking(c);
  if (GameManager* game = GameManager::Find()) game->CheckEndGame();
}

}  // namespace game
