#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UIPanelAnimOpenAndClose.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// A bare panel of any type, standing in for the panels of modes built elsewhere.
class TestPanel : public UIPanel {
 public:
  explicit TestPanel(UIPanelType type) : UIPanel(type) {}
  int initCalls = 0;
  engine::Node* spawn = nullptr;
  std::function<void()> action;
  bool contentShown = true;
  void InitData() override { ++initCalls; }
  void InitData(engine::Node* p, BodyPathType) override {
    ++initCalls;
    spawn = p;
  }
  void InitData(std::function<void()> a) override { action = std::move(a); }
  void ShowContent(bool show) override { contentShown = show; }
};

const UIPanelType kModePanels[] = {UIPanelType::PanelOrganDryer, UIPanelType::PanelSkeletonConstructor,
                                   UIPanelType::PanelHeartAttack, UIPanelType::PanelMiniGameShooting,
                                   UIPanelType::PanelGameMouseVirus};

class UIManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (UIPanelType type : {UIPanelType::PanelVeinConnector, UIPanelType::PanelOrganDryer,
                             UIPanelType::PanelSkeletonConstructor, UIPanelType::PanelHeartAttack,
                             UIPanelType::PanelMiniGameShooting, UIPanelType::PanelGameMouseVirus,
                             UIPanelType::PanelVeinNeedFix, UIPanelType::PanelSwitchMode,
                             UIPanelType::PanelThankWatchADS, UIPanelType::PanelSetting, UIPanelType::PanelNotify}) {
      const std::string path(ResourcePathOf(type));
      saved_.emplace_back(path, engine::Prefabs::Has(path) ? engine::Prefabs::Get(path) : engine::PrefabFactory{});
      engine::Prefabs::Register(path, [type](engine::World&, engine::Node& root) { root.AddComponent<TestPanel>(type); });
    }
  }
  static void TearDownTestSuite() {
    for (auto& [path, factory] : saved_) {
      if (factory)
        engine::Prefabs::Register(path, factory);
      else
        engine::Prefabs::Unregister(path);
    }
    saved_.clear();
  }

  bool Shown(UIPanelType type) {
    engine::Node* n = ui.listPanel.count(type) ? ui.listPanel[type] : nullptr;
    return n != nullptr && n->ActiveSelf();
  }
  TestPanel* Panel(UIPanelType type) { return ui.GetPanelComponent<TestPanel>(type); }

  engine::World world;
  UIManager& ui = UIManager::Instance();
  static inline std::vector<std::pair<std::string, engine::PrefabFactory>> saved_;
};

TEST_F(UIManagerTest, ModePanelsHideEveryOtherPanelFirst) {
  for (UIPanelType mode : kModePanels) {
    ui.ShowPanelVeinConnector();
    ui.ShowPanelSetting();
    switch (mode) {
      case UIPanelType::PanelOrganDryer: ui.ShowPanelOrganDryer(); break;
      case UIPanelType::PanelSkeletonConstructor: ui.ShowPanelSkeletonConstructor(); break;
      case UIPanelType::PanelHeartAttack: ui.ShowPanelHeartAttack(); break;
      case UIPanelType::PanelMiniGameShooting: ui.ShowPanelMiniGameShooting(); break;
      default: ui.ShowPanelGameMouseVirus(); break;
    }
    EXPECT_TRUE(Shown(mode)) << EnumName(mode);
    EXPECT_FALSE(Shown(UIPanelType::PanelVeinConnector)) << EnumName(mode);
    EXPECT_FALSE(Shown(UIPanelType::PanelSetting)) << EnumName(mode);
    EXPECT_TRUE(ui.IsHavePopUpOnScene());
  }
}

TEST_F(UIManagerTest, ReturningFromDryerOrHeartAttackShowsTheHudButNotFromTheSkeleton) {
  ui.ShowPanelOrganDryer();
  ui.ClosePanelOrganDryer();
  EXPECT_TRUE(Shown(UIPanelType::PanelVeinConnector));
  EXPECT_FALSE(ui.IsHavePopUpOnScene());
  ui.ShowPanelHeartAttack();
  ui.ClosePanelHeartAttack();
  EXPECT_TRUE(Shown(UIPanelType::PanelVeinConnector));
  ui.ShowPanelSkeletonConstructor();
  ui.ClosePanelSkeletonConstructor();
  EXPECT_FALSE(Shown(UIPanelType::PanelVeinConnector));
  EXPECT_FALSE(Panel(UIPanelType::PanelSkeletonConstructor)->contentShown);
}

TEST_F(UIManagerTest, ClosingAPanelNeverShownLoadsItAndLeavesItHidden) {
  EXPECT_FALSE(ui.IsHavePanel(UIPanelType::PanelSetting));
  ui.ClosePanelSetting();
  EXPECT_TRUE(ui.IsHavePanel(UIPanelType::PanelSetting));
  EXPECT_FALSE(Shown(UIPanelType::PanelSetting));
}

TEST_F(UIManagerTest, FirstRegistrationWinsAndADuplicateIsHidden) {
  engine::Node* first = ui.GetPanel(UIPanelType::PanelSetting);
  engine::Node& second = world.CreateNode("SecondSetting");
  second.AddComponent<TestPanel>(UIPanelType::PanelSetting);
  EXPECT_FALSE(second.ActiveSelf());
  EXPECT_EQ(ui.GetPanel(UIPanelType::PanelSetting), first);
}

TEST_F(UIManagerTest, GetPanelShowsOnlyANewlyLoadedPanel) {
  engine::Node* made = ui.GetPanel(UIPanelType::PanelSetting);
  EXPECT_TRUE(made->ActiveSelf());
  made->SetActive(false);
  EXPECT_EQ(ui.GetPanel(UIPanelType::PanelSetting), made);
  EXPECT_FALSE(made->ActiveSelf());
  EXPECT_EQ(ui.GetPanel(UIPanelType::PanelMuscleConstructor), nullptr);
}

TEST_F(UIManagerTest, EveryThankYouShowingPaysAThousand) {
  BodyDataSave& save = ProfileManager::Instance().playerData.bodyDataSave;
  const double before = save.bloodCoin.ToDouble();
  ui.ShowPanelThankWatchAds();
  ui.ShowPanelThankWatchAds();
  EXPECT_DOUBLE_EQ(save.bloodCoin.ToDouble(), before + 2000.0);
}

TEST_F(UIManagerTest, VeinRepairWithASpawnPointOnlyInTheMainMode) {
  GameManager& gm = GameManager::Instance();
  engine::Node& point = world.CreateNode("virus");
  gm.playMode = PlayMode::OrganDryer;
  ui.ShowPanelVeinNeedFix(&point, BodyPathType::Brain);
  EXPECT_FALSE(ui.IsHavePanel(UIPanelType::PanelVeinNeedFix));
  ui.ShowPanelVeinNeedFix();
  EXPECT_TRUE(Shown(UIPanelType::PanelVeinNeedFix));
  ui.ClosePanelVeinNeedFix();
  gm.playMode = PlayMode::VeinConnector;
  ui.ShowPanelVeinNeedFix(&point, BodyPathType::Brain);
  EXPECT_TRUE(Shown(UIPanelType::PanelVeinNeedFix));
  EXPECT_EQ(Panel(UIPanelType::PanelVeinNeedFix)->spawn, &point);
}

TEST_F(UIManagerTest, OneFlagNotACount) {
  ui.ShowPanelSetting();
  ui.ShowPanelNotify();
  ui.ClosePanelSetting();
  EXPECT_FALSE(ui.IsHavePopUpOnScene());
  EXPECT_TRUE(Shown(UIPanelType::PanelNotify));
}

TEST_F(UIManagerTest, SwitchModePanelDrawsOnTopAndKeepsTheAction) {
  ui.ShowPanelSetting();
  int ran = 0;
  ui.ShowPanelSwitchMode([&ran] { ++ran; });
  engine::Node* panel = ui.listPanel[UIPanelType::PanelSwitchMode];
  EXPECT_EQ(panel->SiblingIndex(), static_cast<int>(panel->parent()->ChildCount()) - 1);
  EXPECT_TRUE(ui.IsHavePopUpOnScene());
  Panel(UIPanelType::PanelSwitchMode)->action();
  EXPECT_EQ(ran, 1);
}

TEST_F(UIManagerTest, TopBarMovesDownOnlyOnScreensTallerThanTwoPointOne) {
  UIPanel* panel = Panel(UIPanelType::PanelSetting);
  engine::Node& bar = world.CreateNode("bar");
  auto& rect = bar.AddComponent<engine::RectTransform>();
  panel->topRectBase = &rect;
  panel->CheckScreenObstacleBase(1080, 2400);
  EXPECT_EQ(rect.sizeDelta, glm::vec2(0, -100));
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, -50));
  panel->CheckScreenObstacleBase(1080, 2268);
  EXPECT_EQ(rect.sizeDelta, glm::vec2(0, 0));
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 0));
}

}  // namespace
}  // namespace game
