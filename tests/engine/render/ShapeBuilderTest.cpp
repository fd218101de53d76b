#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "MeshArea.h"
#include "engine/render/ShapeBuilder.h"

namespace engine {
namespace {

using testing::SolidArea;
const DrawColor kRed{200, 20, 30, 255};

TEST(ShapeBuilder, TriangulatesPolygonsExactly) {
  // An L shape (area 3) and a star-ish arrow, in both windings; and convex outlines (circles,
  // rounded rects, a tiny drop), which take the fan: no triangle may overlap another or leave a
  // hole, so the triangles' areas add up to the polygon's.
  std::vector<std::vector<glm::vec2>> shapes = {
      {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
      {{0, 0}, {4, 2}, {0, 4}, {1, 2}},
      ShapeBuilder::CirclePath({540.3f, 960.7f}, 200.0f, 96),
      ShapeBuilder::CirclePath({12.5f, 7.25f}, 3.0f, 8),
      ShapeBuilder::RoundedRectPath({100.5f, 200.25f, 300.0f, 80.0f}, 20.0f, 6),
      {{0, 0}, {4, 0}, {4, 3}},
  };
  for (auto path : shapes) {
    for (int pass = 0; pass < 2; ++pass) {
      auto tris = ShapeBuilder::Triangulate(path);
      ASSERT_EQ(tris.size(), 3 * (path.size() - 2));
      float area = 0.0f;
      for (size_t i = 0; i < tris.size(); i += 3) {
        glm::vec2 a = path[tris[i]], b = path[tris[i + 1]], c = path[tris[i + 2]];
        area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
      }
      const float expected = std::fabs(ShapeBuilder::SignedArea2(path)) * 0.5f;
      EXPECT_NEAR(area, expected, 1e-4f + 1e-6f * expected);  // float sums of large areas
      std::reverse(path.begin(), path.end());
    }
  }
}

TEST(ShapeBuilder, DegeneratePolygonsMakeNoTriangles) {
  EXPECT_TRUE(ShapeBuilder::Triangulate({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(ShapeBuilder::Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());  // collinear
  DrawCommand cmd;
  ShapeBuilder::Fill(cmd, {{0, 0}, {0, 0}, {0, 0}}, kRed);
  EXPECT_TRUE(cmd.vertices.empty());
}

TEST(ShapeBuilder, FilledShapesCoverTheirArea) {
  auto circle = ShapeBuilder::MakeCircle({100, 100}, 50, kRed);
  // Inscribed polygon within a quarter pixel of round: under 1% short at this size.
  EXPECT_NEAR(SolidArea(circle, kRed), 3.14159f * 50 * 50, 3.14159f * 50 * 50 * 0.01f);
  auto rect = ShapeBuilder::MakeRoundedRect({10, 10, 200, 100}, 0, kRed);
  EXPECT_NEAR(SolidArea(rect, kRed), 20000.0f, 1e-2f);
  auto rounded = ShapeBuilder::MakeRoundedRect({10, 10, 200, 100}, 20, kRed);
  float expected = 20000.0f - (4.0f - 3.14159f) * 400.0f;  // the four cut corners
  EXPECT_NEAR(SolidArea(rounded, kRed), expected, expected * 0.005f);
  // An oversized radius is clamped to a pill.
  auto pill = ShapeBuilder::MakeRoundedRect({0, 0, 200, 100}, 500, kRed);
  EXPECT_NEAR(SolidArea(pill, kRed), 100.0f * 100.0f + 3.14159f * 2500.0f, 60.0f);
}

TEST(ShapeBuilder, EveryMeshHasAFadingFringe) {
  auto circle = ShapeBuilder::MakeCircle({0, 0}, 10, kRed);
  int clear = 0;
  for (const auto& v : circle.vertices) {
    if (v.color.a != 0) continue;
    ++clear;
    // The fringe fades outwards, so its transparent edge lies outside the shape.
    EXPECT_NEAR(glm::length(v.position), 10.0f + ShapeBuilder::kFringe, 0.05f);
  }
  EXPECT_GT(clear, 0);
  for (int i : circle.indices) ASSERT_LT(size_t(i), circle.vertices.size());
}

TEST(ShapeBuilder, RingsAndStrokesHaveTheirWidth) {
  // A half ring, 10 px thick at radius 100: area = pi (100^2 - 90^2) / 2.
  auto ring = ShapeBuilder::MakeRing({0, 0}, 100, 10, 0, 180, kRed);
  float expected = 3.14159f * (100 * 100 - 90 * 90) / 2.0f;
  EXPECT_NEAR(SolidArea(ring, kRed), expected, expected * 0.01f);
  auto line = ShapeBuilder::MakePolyline({{0, 0}, {100, 0}, {100, 50}}, 4, kRed);
  EXPECT_NEAR(SolidArea(line, kRed), 4.0f * 150.0f, 20.0f);
  auto outline = ShapeBuilder::MakeRectOutline({0, 0, 100, 50}, 0, 2, kRed);
  EXPECT_NEAR(SolidArea(outline, kRed), 100 * 50 - 96 * 46, 1.0f);
  // A hairline keeps its weight in its opacity.
  auto hair = ShapeBuilder::MakePolyline({{0, 0}, {10, 0}}, 0.5f, kRed);
  ASSERT_FALSE(hair.vertices.empty());
  uint8_t maxAlpha = 0;
  for (const auto& v : hair.vertices) maxAlpha = std::max(maxAlpha, v.color.a);
  EXPECT_NEAR(maxAlpha, 128, 1);
}

TEST(ShapeBuilder, ClipBelowKeepsTheLowerPart) {
  std::vector<glm::vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  auto lower = ShapeBuilder::ClipBelowY(square, 3);
  EXPECT_NEAR(std::fabs(ShapeBuilder::SignedArea2(lower)) * 0.5f, 30.0f, 1e-4f);
  EXPECT_TRUE(ShapeBuilder::ClipBelowY(square, -1).empty());
}

TEST(ShapeBuilder, AFillMetAgainIsTheFillWorkedOut) {
  // Fills come from a memo when the same outline and colour come back: the triangles must be
  // the ones worked out, placed after what the command already holds, and a changed outline or
  // colour must not get an old fill.
  const std::vector<glm::vec2> star = {{0, -50}, {12, -15}, {48, -15}, {19, 6}, {30, 40}, {0, 19}, {-30, 40}, {-19, 6}, {-48, -15}, {-12, -15}};
  const std::vector<glm::vec2> circle = ShapeBuilder::CirclePath({300.5f, 200.25f}, 40.0f, 48);
  std::vector<glm::vec2> moved = star;
  for (auto& p : moved) p.x += 0.5f;
  const struct {
    const char* what;
    std::vector<glm::vec2> path;
    DrawColor color;
    bool antiAlias;
  } cases[] = {
      {"a concave star", star, {200, 30, 40, 255}, true},
      {"the same star again", star, {200, 30, 40, 255}, true},
      {"the star in another colour", star, {20, 30, 240, 128}, true},
      {"the star without a fringe", star, {200, 30, 40, 255}, false},
      {"the star moved half a pixel", moved, {200, 30, 40, 255}, true},
      {"a circle", circle, {255, 255, 255, 255}, true},
      {"the circle again", circle, {255, 255, 255, 255}, true},
  };
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      DrawCommand got, want;
      // Something already in the command, as a glow under a fill.
      ShapeBuilder::Halo(got, circle, 5.0f, {1, 2, 3, 4});
      ShapeBuilder::Halo(want, circle, 5.0f, {1, 2, 3, 4});
      ShapeBuilder::Fill(got, c.path, c.color, c.antiAlias);
      ShapeBuilder::FillUncached(want, c.path, c.color, c.antiAlias);
      ASSERT_EQ(got.vertices.size(), want.vertices.size());
      for (size_t i = 0; i < got.vertices.size(); ++i) {
        EXPECT_EQ(got.vertices[i].position, want.vertices[i].position) << "vertex " << i;
        EXPECT_EQ(got.vertices[i].color, want.vertices[i].color) << "vertex " << i;
      }
      EXPECT_EQ(got.indices, want.indices);
    }
}

TEST(ShapeBuilder, CirclePointsAreTheSameEachTime) {
  for (int segments : {3, 17, 64, 256, 600}) {
    const auto a = ShapeBuilder::CirclePath({10.5f, -3.25f}, 7.0f, segments);
    const auto b = ShapeBuilder::CirclePath({10.5f, -3.25f}, 7.0f, segments);
    ASSERT_EQ(a.size(), size_t(segments));
    EXPECT_EQ(a, b);
    for (size_t i = 0; i < a.size(); ++i) {
      const float angle = 2.0f * 3.14159265358979f * float(i) / float(segments);
      EXPECT_EQ(a[i], glm::vec2(10.5f, -3.25f) + 7.0f * glm::vec2(std::cos(angle), std::sin(angle))) << segments << " / " << i;
    }
  }
}

TEST(DrawColor, OpacityMultipliesAlphaAndChannelsClamp) {
  EXPECT_EQ(DrawColor::From(Color(1, 0.5f, 0, 0.5f), 0.5f), (DrawColor{255, 128, 0, 64}));
  EXPECT_EQ(DrawColor::From(Color(2, -1, NAN, 1)), (DrawColor{255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
