#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

class Layout : public ::testing::Test {
 protected:
  Layout() {
    Node& c = world.CreateNode("Canvas");
    c.AddComponent<Canvas>();
    canvas = &c;
  }
  RectTransform& Child(Node& parent, const char* name) {
    return parent.CreateChild(name).AddComponent<RectTransform>();
  }
  World world;
  Node* canvas;
};

struct LayoutCase {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expected;  // canvas pixels, y down
};

class LayoutCases : public Layout, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutCases, ScreenRect) {
  const LayoutCase& c = GetParam();
  RectTransform& rt = Child(*canvas, "Item");
  rt.anchorMin = c.anchorMin, rt.anchorMax = c.anchorMax, rt.pivot = c.pivot;
  rt.sizeDelta = c.sizeDelta, rt.anchoredPosition = c.anchoredPosition;
  Rect r = rt.ScreenRect();
  EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.what;
  EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.what;
  EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.what;
  EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutCases,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        LayoutCase{"moved up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 50}, {450, 860, 200, 100}},
        LayoutCase{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {300, 120}, {20, -30}, {20, 30, 300, 120}},
        LayoutCase{"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {100, 100}, {0, 0}, {980, 1820, 100, 100}},
        LayoutCase{"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}, {20, 50, 1040, 1820}},
        LayoutCase{"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}, {0, 0, 1080, 200}}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(Layout, NestedRectsUseTheirParentsRect) {
  RectTransform& panel = Child(*canvas, "Panel");
  panel.anchorMin = panel.anchorMax = {0.5f, 0.5f};
  panel.sizeDelta = {600, 400};
  panel.anchoredPosition = {0, -300};
  RectTransform& button = Child(panel.node(), "Button");
  button.anchorMin = button.anchorMax = {1, 0};
  button.pivot = {1, 0};
  button.sizeDelta = {100, 50};
  Rect r = button.ScreenRect();
  // Panel spans x 240..840, y (down) 1060..1460; the button sits in its bottom-right corner.
  EXPECT_NEAR(r.x, 740, 1e-3f);
  EXPECT_NEAR(r.y, 1410, 1e-3f);
  EXPECT_NEAR(button.ScreenCenter().x, 790, 1e-3f);
  // Resizing the parent moves an anchored child with it.
  panel.sizeDelta = {800, 400};
  EXPECT_NEAR(button.ScreenRect().x, 840, 1e-3f);
}

TEST_F(Layout, ScaleAndRotationApplyAboutThePivot) {
  RectTransform& rt = Child(*canvas, "Item");
  rt.sizeDelta = {200, 100};
  rt.node().localScale = {2, 2, 1};
  Rect r = rt.ScreenRect();
  EXPECT_NEAR(r.width, 400, 1e-3f);
  EXPECT_NEAR(r.Center().x, 540, 1e-3f);
  rt.node().localScale = {1, 1, 1};
  rt.node().localEulerAngles = {0, 0, 90};
  r = rt.ScreenRect();
  EXPECT_NEAR(r.width, 100, 1e-2f);
  EXPECT_NEAR(r.height, 200, 1e-2f);
  EXPECT_TRUE(rt.ContainsScreenPoint({540, 960 - 90}));
  EXPECT_FALSE(rt.ContainsScreenPoint({540 + 90, 960}));
}

TEST_F(Layout, ScreenPositionRoundTripsAndNodeMovesAreKept) {
  RectTransform& rt = Child(*canvas, "Label");
  rt.SetScreenPosition({100, 200});
  EXPECT_NEAR(rt.ScreenPosition().x, 100, 1e-3f);
  EXPECT_NEAR(rt.ScreenPosition().y, 200, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition.x, 100 - 540, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition.y, 960 - 200, 1e-3f);  // y up from the centre
  // A move of the node itself (a tween) becomes part of the anchored position.
  rt.node().localPosition.x += 50.0f;
  EXPECT_NEAR(rt.ScreenPosition().x, 150, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition.x, 150 - 540, 1e-3f);
  // The world position of an interface node is its pivot in y-up canvas pixels.
  EXPECT_NEAR(rt.node().Position().y, 1920 - 200, 1e-3f);
}

TEST_F(Layout, ZeroScaleContainsNothing) {
  RectTransform& rt = Child(*canvas, "Popup");
  rt.node().localScale = {0, 0, 0};  // a pop-up about to scale in
  EXPECT_FALSE(rt.ContainsScreenPoint({540, 960}));
}

}  // namespace
}  // namespace engine
