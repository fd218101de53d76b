#include <algorithm>

#include <gtest/gtest.h>

#include "MeshArea.h"
#include "engine/core/World.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/render/TextRenderer.h"
#include "engine/spatial/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::SolidArea;

// A camera at 100 canvas pixels per world unit looking at the origin.
class Frame : public ::testing::Test {
 protected:
  Frame() {
    Node& cam = world.CreateNode("Camera");
    cam.localPosition = {0, 0, -10};
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = Color::FromRGB(0x102030);
  }
  template <class R>
  R& Visual(const char* name, glm::vec3 at = {0, 0, 0}) {
    Node& n = world.CreateNode(name);
    n.localPosition = at;
    return n.AddComponent<R>();
  }
  Node& Canvas_() {
    if (!canvas) {
      canvas = &world.CreateNode("Canvas");
      canvas->AddComponent<Canvas>();
    }
    return *canvas;
  }
  Node& UIImage(Node& parent, const char* name, glm::vec2 size) {
    Node& n = parent.CreateChild(name);
    n.AddComponent<RectTransform>().sizeDelta = size;
    n.AddComponent<Image>();
    return n;
  }
  std::vector<uint64_t> Order(const DrawList& list) {
    std::vector<uint64_t> ids;
    for (const auto& c : list.commands)
      if (c.nodeId) ids.push_back(c.nodeId);
    return ids;
  }
  const DrawCommand* Of(const DrawList& list, const Node& n) {
    for (const auto& c : list.commands)
      if (c.nodeId == n.Id()) return &c;
    return nullptr;
  }
  // Builds a frame and finds the node's command in it (the list lives until the next build).
  const DrawCommand* Drawn(const Node& n) {
    last = BuildDrawList(world);
    return Of(last, n);
  }
  World world;
  DrawList last;
  Camera* camera;
  Node* canvas = nullptr;
};

TEST_F(Frame, WorldVisualsSortBySortKeyThenFartherFirst) {
  auto& a = Visual<CircleRenderer>("A", {0, 0, 0});
  auto& b = Visual<CircleRenderer>("B", {0, 0, 5});  // farther
  auto& top = Visual<RectRenderer>("Top", {0, 0, 9});
  top.sortingOrder = 3;
  auto& back = Visual<CircleRenderer>("Back", {0, 0, -5});
  back.sortingLayer = -1;
  DrawList list = BuildDrawList(world);
  EXPECT_EQ(Order(list), (std::vector<uint64_t>{back.node().Id(), b.node().Id(), a.node().Id(), top.node().Id()}));
  EXPECT_EQ(list.clearColor, DrawColor::From(Color::FromRGB(0x102030)));
}

TEST_F(Frame, ProjectsThroughTheMainCamera) {
  auto& dot = Visual<CircleRenderer>("Dot", {1, 2, 0});
  dot.radius = 0.5f;
  const DrawCommand* c = Drawn(dot.node());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, DrawKind::Circle);
  EXPECT_NEAR(c->center.x, 640, 0.01f);
  EXPECT_NEAR(c->center.y, 760, 0.01f);
  EXPECT_NEAR(c->radius, 50, 0.01f);
  camera->node().SetActive(false);
  EXPECT_EQ(Drawn(dot.node()), nullptr);  // no camera, no world
}

TEST_F(Frame, HiddenAndTransparentThingsAreSkipped) {
  auto& a = Visual<CircleRenderer>("A");
  auto& b = Visual<CircleRenderer>("B");
  auto& c = Visual<CircleRenderer>("C");
  auto& d = Visual<CircleRenderer>("D");
  auto& e = Visual<CircleRenderer>("E");
  b.node().SetActive(false);
  c.opacity = 0.0f;
  d.visible = false;
  e.node().layer = 7;
  camera->cullingMask = ~(1u << 7);
  EXPECT_EQ(Order(BuildDrawList(world)), (std::vector<uint64_t>{a.node().Id()}));
}

TEST_F(Frame, OpacityIsMultipliedIntoEveryVertex) {
  auto& a = Visual<CircleRenderer>("A");
  a.color = Color(1, 0, 0, 0.8f);
  a.opacity = 0.5f;
  const DrawCommand* c = Drawn(a.node());
  ASSERT_TRUE(c);
  uint8_t maxAlpha = 0;
  for (const auto& v : c->vertices) maxAlpha = std::max(maxAlpha, v.color.a);
  EXPECT_EQ(maxAlpha, 102);  // 0.8 * 0.5 * 255
}

TEST_F(Frame, FillLevelDrawsTheLowerPartInTheFillColour) {
  auto& organ = Visual<RectRenderer>("Organ");
  organ.size = {2, 4};  // 200 x 400 pixels
  organ.color = Color::FromRGB(0x444444);
  Color fill = Color::FromRGB(0xcc1122);
  organ.material.SetColor("_FillColor", fill);
  for (float level : {0.0f, 0.25f, 0.5f, 1.0f}) {
    organ.material.SetFloat("_Fill", level);
    const DrawCommand* c = Drawn(organ.node());
    ASSERT_TRUE(c);
    EXPECT_NEAR(SolidArea(*c, DrawColor::From(fill)), 80000.0f * level, 50.0f) << level;
    // The filled part is the lower one: its top edge sits at the level, measured from the bottom.
    if (level > 0.0f && level < 1.0f) {
      float top = 1e9f;
      for (const auto& v : c->vertices)
        if (v.color == DrawColor::From(fill)) top = std::min(top, v.position.y);
      EXPECT_NEAR(top, 960 + 200 - 400 * level, 1.01f) << level;
    }
  }
}

TEST_F(Frame, OutlineAndGlowGoUnderTheShape) {
  auto& organ = Visual<CircleRenderer>("Organ");
  organ.material.SetFloat("_OutlineWidth", 6.0f);
  organ.material.SetColor("_OutlineColor", Color(1, 1, 0));
  const DrawCommand* c = Drawn(organ.node());
  ASSERT_TRUE(c);
  // The ring of outline visible outside the 50 px disc.
  float ring = SolidArea(*c, DrawColor::From(Color(1, 1, 0)));
  EXPECT_NEAR(ring, 3.14159f * (56 * 56 - 44 * 44), 3.14159f * (56 * 56 - 44 * 44) * 0.02f);
  // The outline's triangles come before the disc's, so the disc covers its inner half.
  int firstYellow = -1, firstWhite = -1;
  for (size_t i = 0; i < c->indices.size(); i += 3) {
    DrawColor col = c->vertices[c->indices[i]].color;
    if (firstYellow < 0 && col == DrawColor::From(Color(1, 1, 0))) firstYellow = int(i);
    if (firstWhite < 0 && col == DrawColor::From(Color::White())) firstWhite = int(i);
  }
  EXPECT_LT(firstYellow, firstWhite);
}

TEST_F(Frame, CanvasDrawsAfterTheWorldInHierarchyOrder) {
  auto& w = Visual<CircleRenderer>("World");
  w.sortingOrder = 1000;  // sort order never lifts the world over the interface
  Node& first = UIImage(Canvas_(), "First", {100, 100});
  Node& second = UIImage(Canvas_(), "Second", {100, 100});
  Node& child = UIImage(first, "Child", {50, 50});
  EXPECT_EQ(Order(BuildDrawList(world)),
            (std::vector<uint64_t>{w.node().Id(), first.Id(), child.Id(), second.Id()}));
  second.SetAsFirstSibling();
  EXPECT_EQ(Order(BuildDrawList(world)),
            (std::vector<uint64_t>{w.node().Id(), second.Id(), first.Id(), child.Id()}));
}

TEST_F(Frame, OverrideSortingLiftsANestedCanvas) {
  Node& panel = UIImage(Canvas_(), "Panel", {100, 100});
  panel.AddComponent<Canvas>();
  panel.GetComponent<Canvas>()->overrideSorting = true;
  panel.GetComponent<Canvas>()->sortingOrder = 10;
  Node& hud = UIImage(Canvas_(), "Hud", {100, 100});
  EXPECT_EQ(Order(BuildDrawList(world)), (std::vector<uint64_t>{hud.Id(), panel.Id()}));
}

TEST_F(Frame, CanvasGroupAlphaMultipliesItsSubtree) {
  Node& panel = UIImage(Canvas_(), "Panel", {100, 100});
  Node& inner = UIImage(panel, "Inner", {50, 50});
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  inner.GetComponent<Image>()->color = Color(1, 1, 1, 0.8f);
  DrawList list = BuildDrawList(world);
  EXPECT_EQ(Of(list, panel)->color.a, 128);
  EXPECT_EQ(Of(list, inner)->color.a, 51);  // 0.8 * 0.25
  panel.GetComponent<CanvasGroup>()->alpha = 0.0f;  // a hidden panel draws nothing
  EXPECT_TRUE(Order(BuildDrawList(world)).empty());
}

TEST_F(Frame, APressableButtonInsideADisabledOneDrawsUndimmed) {
  Node& outer = UIImage(Canvas_(), "purchase", {200, 200});
  auto& purchase = outer.AddComponent<Button>();
  Node& offer = UIImage(outer, "offer", {100, 50});
  auto& video = offer.AddComponent<Button>();
  Node& sign = UIImage(offer, "sign", {20, 20});
  purchase.interactable = false;
  DrawList list = BuildDrawList(world);
  EXPECT_EQ(Of(list, outer)->color, DrawColor::From(purchase.disabledColor));
  EXPECT_EQ(Of(list, offer)->color, DrawColor::From(Color::White()));
  EXPECT_EQ(Of(list, sign)->color, DrawColor::From(Color::White()));
  video.interactable = false;  // greyed on its own account
  list = BuildDrawList(world);
  EXPECT_NE(Of(list, sign)->color, DrawColor::From(Color::White()));
}

TEST_F(Frame, NonInteractableButtonDrawsDimmedAndPressedOneSmaller) {
  Node& b = UIImage(Canvas_(), "btn", {200, 100});
  auto& button = b.AddComponent<Button>();
  Node& label = b.CreateChild("label");
  label.AddComponent<RectTransform>().Stretch();
  label.AddComponent<Text>("Buy");
  DrawList list = BuildDrawList(world);
  EXPECT_EQ(Of(list, b)->color, DrawColor::From(Color::White()));
  button.interactable = false;
  list = BuildDrawList(world);
  EXPECT_EQ(Of(list, b)->color, DrawColor::From(button.disabledColor));
  EXPECT_EQ(Of(list, label)->color, DrawColor::From(button.disabledColor));  // the label dims too
  button.interactable = true;
  button.pressedScale = 0.5f;
  button.OnPointerDown();
  list = BuildDrawList(world);
  EXPECT_NEAR(Of(list, b)->rect.width, 100, 1e-3f);
  EXPECT_NEAR(Of(list, label)->fontSize, 20, 1e-3f);
}

TEST_F(Frame, FilledImagesDrawTheirFraction) {
  Node& bar = UIImage(Canvas_(), "Bar", {400, 40});
  auto& img = *bar.GetComponent<Image>();
  img.type = ImageType::Filled;
  const DrawColor white = DrawColor::From(Color::White());
  struct Case {
    FillMethod method;
    int origin;
    float amount;
  };
  for (Case c : {Case{FillMethod::Horizontal, 0, 0.25f}, Case{FillMethod::Horizontal, 1, 0.5f},
                 Case{FillMethod::Vertical, 0, 0.75f}, Case{FillMethod::Radial360, 2, 0.5f},
                 Case{FillMethod::Radial360, 0, 1.0f}}) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    const DrawCommand* cmd = Drawn(bar);
    ASSERT_TRUE(cmd);
    EXPECT_NEAR(SolidArea(*cmd, white), 16000.0f * c.amount, 16000.0f * 0.01f) << int(c.method) << " " << c.amount;
  }
  // Which end stays: a right-origin horizontal fill keeps the right part.
  img.fillMethod = FillMethod::Horizontal;
  img.fillOrigin = 1;
  img.fillAmount = 0.5f;
  const DrawCommand* cmd = Drawn(bar);
  float minX = 1e9f;
  for (const auto& v : cmd->vertices)
    if (v.color == white) minX = std::min(minX, v.position.x);
  EXPECT_NEAR(minX, 540, 1e-3f);
  img.fillAmount = 0.0f;
  EXPECT_EQ(Drawn(bar), nullptr);
}

TEST_F(Frame, MaskClipsItsChildrenAndRestoresAfter) {
  Node& view = UIImage(Canvas_(), "View", {300, 300});
  view.AddComponent<RectMask>();
  UIImage(view, "Item", {500, 50});
  Node& after = UIImage(Canvas_(), "After", {10, 10});
  DrawList list = BuildDrawList(world);
  std::vector<DrawKind> kinds;
  for (const auto& c : list.commands) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<DrawKind>{DrawKind::RoundedRect, DrawKind::PushClip, DrawKind::RoundedRect,
                                          DrawKind::PopClip, DrawKind::RoundedRect}));
  EXPECT_TRUE(list.commands[1].clipEnabled);
  EXPECT_EQ(list.commands[1].clip, (Rect{390, 810, 300, 300}));
  EXPECT_FALSE(list.commands[3].clipEnabled);
  EXPECT_EQ(list.commands.back().nodeId, after.Id());
}

TEST_F(Frame, OverlayGoesLast) {
  UIImage(Canvas_(), "Hud", {100, 100});
  DrawList overlay;
  overlay.commands.push_back(ShapeBuilder::MakeText("console", {0, 0}, 20, {}));
  DrawList list = BuildDrawList(world, &overlay);
  EXPECT_EQ(list.commands.back().kind, DrawKind::Text);
  EXPECT_EQ(list.commands.back().text, "console");
}

TEST_F(Frame, LinesAndTextsScaleWithTheCamera) {
  auto& line = Visual<LineRenderer>("Trail");
  line.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  line.width = 0.1f;
  auto& label = Visual<TextRenderer>("Label", {0, 1, 0});
  label.text = "x2";
  label.fontSize = 0.4f;
  DrawList list = BuildDrawList(world);
  EXPECT_NEAR(Of(list, line.node())->thickness, 10, 1e-3f);
  EXPECT_EQ(Of(list, line.node())->points.size(), 3u);
  EXPECT_NEAR(Of(list, label.node())->fontSize, 40, 1e-3f);
  camera->orthographicSize = 19.2f;  // zoomed out: half as big on screen
  list = BuildDrawList(world);
  EXPECT_NEAR(Of(list, line.node())->thickness, 5, 1e-3f);
  EXPECT_NEAR(Of(list, label.node())->fontSize, 20, 1e-3f);
}

}  // namespace
}  // namespace engine
