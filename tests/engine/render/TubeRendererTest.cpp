// Vessels: a tapered tube with a darker wall around a lighter lumen, along its points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/spatial/Camera.h"

namespace engine {
namespace {

// 100 canvas pixels per world unit, the origin at the canvas centre (540, 960).
class Tube : public ::testing::Test {
 protected:
  Tube() {
    Node& cam = world.CreateNode("Camera");
    cam.localPosition = {0, 0, -10};
    cam.AddComponent<Camera>().orthographicSize = 9.6f;
    Node& n = world.CreateNode("Vein");
    tube = &n.AddComponent<TubeRenderer>();
    tube->positions = {{-2, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    tube->width = 0.4f;
    tube->color = Color(0.8f, 0.2f, 0.2f, 1.0f);
  }
  const DrawCommand* Drawn() {
    list = BuildDrawList(world);
    for (const auto& c : list.commands)
      if (c.nodeId == tube->node().Id()) return &c;
    return nullptr;
  }
  // Half the band's height in one colour at a column (canvas x), from its vertices near it.
  static float HalfWidthAt(const DrawCommand& c, DrawColor color, float x) {
    float h = 0.0f;
    for (const auto& v : c.vertices)
      if (v.color == color && std::fabs(v.position.x - x) < 1.0f) h = std::max(h, std::fabs(v.position.y - 960.0f));
    return h;
  }
  World world;
  DrawList list;
  TubeRenderer* tube = nullptr;
};

TEST_F(Tube, WallSurroundsALighterLumenAndTapersToItsEnd) {
  tube->endWidth = 0.5f;
  const DrawCommand* c = Drawn();
  ASSERT_NE(c, nullptr);
  const DrawColor lumen = DrawColor::From(tube->color);
  const DrawColor wall = DrawColor::From(Lerp(tube->color, Color(0, 0, 0, 1), tube->wallShade));
  EXPECT_LT(int(wall.r), int(lumen.r));
  // 0.4 units wide at the start (40 pixels), half that at the end; the lumen inside the wall.
  EXPECT_NEAR(HalfWidthAt(*c, wall, 340.0f), 20.0f, 0.5f);
  EXPECT_NEAR(HalfWidthAt(*c, wall, 740.0f), 10.0f, 0.5f);
  EXPECT_NEAR(HalfWidthAt(*c, wall, 540.0f), 15.0f, 0.5f);
  EXPECT_NEAR(HalfWidthAt(*c, lumen, 340.0f), 20.0f * tube->lumen, 0.5f);
  // Round ends reach half a width beyond the end points.
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& v : c->vertices)
    if (v.color == wall) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
  EXPECT_NEAR(minX, 340.0f - 20.0f, 0.5f);
  EXPECT_NEAR(maxX, 740.0f + 10.0f, 0.5f);
  for (int i : c->indices) ASSERT_LT(size_t(i), c->vertices.size());
  EXPECT_EQ(c->indices.size() % 3, 0u);
}

TEST_F(Tube, LocalPointsFollowTheNodeAndDuplicatesAreDropped) {
  tube->useWorldSpace = false;
  tube->node().localPosition = {0, 1, 0};  // 100 pixels up the screen
  tube->positions = {{-1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {1, 0.001f, 0}};
  const DrawCommand* c = Drawn();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->points.size(), 2u);
  EXPECT_NEAR(c->points[0].y, 860.0f, 0.5f);
  EXPECT_NEAR(c->points[1].x, 640.0f, 0.5f);
  for (const auto& v : c->vertices) ASSERT_FALSE(std::isnan(v.position.x) || std::isnan(v.position.y));

  // Fewer than two distinct points draw nothing.
  tube->positions = {{0, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(Drawn(), nullptr);
  tube->positions.clear();
  EXPECT_EQ(Drawn(), nullptr);
}

}  // namespace
}  // namespace engine
