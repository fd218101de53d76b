#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/spatial/Spline.h"

namespace engine {
namespace {

TEST(Spline, StraightPointsGiveTheirDistanceAsLength) {
  Spline s({{0, 0, 0}, {3, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(s.Length(), 10.0f, 1e-3f);
  EXPECT_NEAR(s.EvaluatePosition(0.5f).x, 5.0f, 1e-3f);
  EXPECT_NEAR(s.EvaluateTangent(0.3f).x, 1.0f, 1e-4f);
}

TEST(Spline, PassesThroughEveryAuthoredPoint) {
  std::vector<glm::vec3> pts{{0, 0, 0}, {2, 3, 0}, {5, -1, 0}, {9, 4, 0}, {10, 0, 0}};
  for (float alpha : {0.0f, 0.5f, 1.0f}) {
    Spline s(pts, false, alpha);
    for (const auto& p : pts) {
      float t = s.NearestTime(p);
      EXPECT_LT(glm::distance(s.EvaluatePosition(t), p), 1e-2f) << "alpha " << alpha;
    }
    EXPECT_LT(glm::distance(s.EvaluatePosition(0.0f), pts.front()), 1e-5f);
    EXPECT_LT(glm::distance(s.EvaluatePosition(1.0f), pts.back()), 1e-5f);
  }
}

TEST(Spline, EqualTimeStepsAreEqualDistancesOnACurve) {
  // Unevenly spaced knots: a parameter by knot index would bunch samples on the short segments.
  Spline s({{0, 0, 0}, {0.5f, 2, 0}, {6, 3, 0}, {7, -4, 0}, {15, 0, 0}});
  const int n = 40;
  float step = s.Length() / n;
  for (int i = 0; i < n; ++i) {
    // Chord of a small arc ~ its length; tolerate the curvature's shortfall.
    float chord = glm::distance(s.EvaluatePosition(float(i) / n), s.EvaluatePosition(float(i + 1) / n));
    EXPECT_NEAR(chord, step, step * 0.03f) << "step " << i;
  }
  EXPECT_NEAR(s.DistanceAt(0.25f), s.Length() * 0.25f, 1e-4f);
  EXPECT_NEAR(s.TimeAtDistance(s.Length() * 0.75f), 0.75f, 1e-5f);
}

TEST(Spline, BezierQuarterCircleHasArcLength) {
  // The usual cubic approximation of a quarter circle: handle length 0.5523 r.
  const float r = 4.0f, k = 0.5523f * r;
  Spline s;
  s.SetKnots({{{r, 0, 0}, {0, 0, 0}, {0, k, 0}}, {{0, r, 0}, {k, 0, 0}, {0, 0, 0}}});
  EXPECT_NEAR(s.Length(), 3.14159265f * r / 2.0f, 0.01f);
  glm::vec3 mid = s.EvaluatePosition(0.5f);
  EXPECT_NEAR(glm::length(mid), r, 0.01f);
  EXPECT_NEAR(mid.x, mid.y, 1e-3f);
}

TEST(Spline, ClosedCurveWrapsTime) {
  Spline s({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
  EXPECT_LT(glm::distance(s.EvaluatePosition(0.0f), s.EvaluatePosition(1.0f)), 1e-4f);
  EXPECT_LT(glm::distance(s.EvaluatePosition(0.25f), s.EvaluatePosition(1.25f)), 1e-4f);
  EXPECT_LT(glm::distance(s.EvaluatePosition(-0.25f), s.EvaluatePosition(0.75f)), 1e-4f);
  EXPECT_GT(s.Length(), 16.0f * 0.95f);  // about the square's perimeter
  EXPECT_EQ(s.SegmentCount(), 4u);
}

TEST(Spline, OpenCurveClampsTimeOutsideRange) {
  Spline s({{0, 0, 0}, {10, 0, 0}});
  EXPECT_EQ(s.EvaluatePosition(-1.0f), s.EvaluatePosition(0.0f));
  EXPECT_EQ(s.EvaluatePosition(7.0f), s.EvaluatePosition(1.0f));
  EXPECT_EQ(s.EvaluatePosition(NAN), s.EvaluatePosition(0.0f));
}

TEST(Spline, DegenerateCurvesStayFinite) {
  Spline empty;
  EXPECT_EQ(empty.Length(), 0.0f);
  EXPECT_EQ(empty.Evaluate(0.5f).position, glm::vec3(0.0f));

  Spline one({{2, 3, 4}});
  EXPECT_EQ(one.Length(), 0.0f);
  EXPECT_EQ(one.EvaluatePosition(0.7f), glm::vec3(2, 3, 4));
  EXPECT_EQ(one.EvaluateTangent(0.7f), glm::vec3(0.0f));

  // Repeated points (a double click while authoring) must not make NaNs.
  Spline dup({{0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 5, 0}});
  EXPECT_NEAR(dup.Length(), 10.0f, 0.2f);
  for (int i = 0; i <= 20; ++i) {
    auto smp = dup.Evaluate(i / 20.0f);
    ASSERT_TRUE(std::isfinite(smp.position.x) && std::isfinite(smp.position.y)) << i;
    ASSERT_TRUE(std::isfinite(smp.tangent.x) && std::isfinite(smp.tangent.y)) << i;
    EXPECT_NEAR(glm::length(smp.tangent), 1.0f, 1e-3f) << i;
  }
}

}  // namespace
}  // namespace engine
