#include <functional>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "engine/spatial/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class Counter : public Component {
 public:
  int downs = 0, ups = 0;
  void OnPointerDown() override { ++downs; }
  void OnPointerUp() override { ++ups; }
};

// A heart collider in the middle of the world and a button over it on the canvas.
struct Scene {
  Scene() {
    Node& camNode = world.CreateNode("Main Camera");
    camNode.localPosition = {0, 0, -10};
    camNode.AddComponent<Camera>().orthographicSize = 9.6f;  // 100 canvas pixels per unit
    heart = &world.CreateNode("Heart");
    heart->AddComponent<CircleCollider>(3.0f);
    heartCounter = &heart->AddComponent<Counter>();

    canvas = &world.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    btnNode = &canvas->CreateChild("btnBlood");
    btnNode->AddComponent<RectTransform>().sizeDelta = {200, 100};
    btnNode->AddComponent<Image>();
    button = &btnNode->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    world.Frame(0.016f);
  }

  void Tap(glm::vec2 p) {
    world.input().InjectPointerDown(p);
    world.Frame(0.016f);
    world.input().InjectPointerUp(p);
    world.Frame(0.016f);
  }

  World world;
  Node* heart;
  Counter* heartCounter;
  Node* canvas;
  Node* btnNode;
  Button* button;
  int clicks = 0;
};

class Dispatch : public ::testing::Test, public Scene {};

TEST_F(Dispatch, PressOnAButtonHidesTheWorldBelow) {
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(heartCounter->downs, 0);
}

TEST_F(Dispatch, PressBesideTheButtonReachesTheCollider) {
  Tap({540, 960 + 200});  // below the button, still on the heart (radius 300 px)
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(heartCounter->downs, 1);
  EXPECT_EQ(heartCounter->ups, 1);
  Tap({540, 960 + 400});  // off the heart
  EXPECT_EQ(heartCounter->downs, 1);
}

TEST_F(Dispatch, ClickNeedsTheReleaseOverTheSameButton) {
  world.input().InjectPointerDown({540, 960});
  world.Frame(0.016f);
  EXPECT_TRUE(button->IsPressed());
  world.input().InjectPointerMove({900, 300});
  world.input().InjectPointerUp({900, 300});
  world.Frame(0.016f);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(Dispatch, PressAndReleaseInOneFrameStillClick) {
  world.input().InjectPointerDown({540, 960});
  world.input().InjectPointerUp({540, 960});
  world.Frame(0.016f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Dispatch, NonInteractableButtonsBlockButDoNotClick) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> setup;
  };
  const Case cases[] = {
      {"own flag", [](Scene& d) { d.button->interactable = false; }},
      {"group above", [](Scene& d) { d.canvas->AddComponent<CanvasGroup>().interactable = false; }},
  };
  for (const Case& c : cases) {
    Scene d;
    c.setup(d);
    d.Tap({540, 960});
    EXPECT_EQ(d.clicks, 0) << c.what;
    EXPECT_EQ(d.heartCounter->downs, 0) << c.what;  // still over the interface
  }
}

TEST_F(Dispatch, GroupThatDoesNotBlockRaycastsLetsPressesThrough) {
  auto& group = btnNode->AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(EventSystem::RaycastUI(world, {540, 960}), nullptr);
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(heartCounter->downs, 1);
}

TEST_F(Dispatch, TransparentBlockerStillCatchesPresses) {
  Node& blocker = canvas->CreateChild("Blocker");
  blocker.AddComponent<RectTransform>().Stretch();
  blocker.AddComponent<Image>().color = Color::Clear();
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);  // the later sibling is on top
  EXPECT_EQ(heartCounter->downs, 0);
  blocker.SetActive(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Dispatch, PressOnAChildGraphicGoesToTheButtonAbove) {
  Node& icon = btnNode->CreateChild("icon");
  icon.AddComponent<RectTransform>().sizeDelta = {50, 50};
  icon.AddComponent<Image>();
  Node& label = btnNode->CreateChild("label");
  label.AddComponent<RectTransform>().Stretch();
  label.AddComponent<Text>("Blood");  // texts catch nothing by default
  EXPECT_EQ(EventSystem::PressTargetAt(world, {540, 960}), btnNode);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Dispatch, OverlayCanvasSortsAboveRegardlessOfHierarchy) {
  Node& overlay = world.CreateNode("Console");
  overlay.AddComponent<Canvas>().sortingOrder = 100;
  Node& back = world.CreateNode("Back");
  back.AddComponent<Canvas>().sortingOrder = -5;
  Node& full = overlay.CreateChild("Full");
  full.AddComponent<RectTransform>().Stretch();
  full.AddComponent<Image>();
  EXPECT_EQ(EventSystem::PressTargetAt(world, {540, 960}), &full);
  overlay.GetComponent<Canvas>()->sortingOrder = -10;
  EXPECT_EQ(EventSystem::PressTargetAt(world, {540, 960}), btnNode);
}

TEST_F(Dispatch, PointerOverUIFollowsThePointer) {
  world.input().InjectPointerMove({540, 960});
  world.Frame(0.016f);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(world));
  world.input().InjectPointerMove({100, 100});
  world.Frame(0.016f);
  EXPECT_FALSE(EventSystem::IsPointerOverUI(world));
}

TEST_F(Dispatch, ScreenPointOfFindsAPressablePoint) {
  auto ui = EventSystem::ScreenPointOf(world, *btnNode);
  ASSERT_TRUE(ui);
  EXPECT_NEAR(ui->x, 540, 1e-3f);
  EXPECT_NEAR(ui->y, 960, 1e-3f);
  // The heart's centre is under the button; the point returned for it is the projected centre,
  // and a tap through the interface is what the button covering it would get.
  auto h = EventSystem::ScreenPointOf(world, *heart);
  ASSERT_TRUE(h);
  EXPECT_NEAR(h->x, 540, 1e-2f);
  // A half-covered button yields a point on its visible part.
  Node& cover = canvas->CreateChild("Cover");
  auto& crt = cover.AddComponent<RectTransform>();
  crt.sizeDelta = {120, 100};
  crt.anchoredPosition = {-40, 0};  // covers the left 60% of the button
  cover.AddComponent<Image>();
  auto p = EventSystem::ScreenPointOf(world, *btnNode);
  ASSERT_TRUE(p);
  EXPECT_EQ(EventSystem::PressTargetAt(world, *p), btnNode);
  btnNode->SetActive(false);
  EXPECT_FALSE(EventSystem::ScreenPointOf(world, *btnNode));
}

TEST_F(Dispatch, ASecondEventSystemDoesNotDispatchTwice) {
  world.CreateNode("SceneEventSystem").AddComponent<EventSystem>();
  world.Frame(0.016f);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Dispatch, ReleaseAfterThePressedNodeIsDestroyedIsSafe) {
  world.input().InjectPointerDown({540, 960 + 200});
  world.Frame(0.016f);
  ASSERT_EQ(heartCounter->downs, 1);
  heart->Destroy();
  world.Frame(0.016f);
  world.input().InjectPointerUp({540, 960 + 200});
  EXPECT_NO_FATAL_FAILURE(world.Frame(0.016f));
}

}  // namespace
}  // namespace engine
