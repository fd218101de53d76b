#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "support/TestNames.h"

namespace engine {
namespace {

Camera& MakeCamera(World& w, bool ortho, glm::vec3 at, glm::vec3 euler = {0, 0, 0}) {
  Node& n = w.CreateNode("Camera");
  n.localPosition = at;
  n.localEulerAngles = euler;
  Camera& c = n.AddComponent<Camera>();
  c.orthographic = ortho;
  c.orthographicSize = 8.0f;
  c.fieldOfView = 50.0f;
  return c;
}

TEST(Camera, OrthographicFramesHalfHeightAroundItsPosition) {
  World w;
  Camera& cam = MakeCamera(w, true, {3, 4, -10});
  glm::vec3 centre = cam.WorldToScreenPoint({3, 4, 0});
  EXPECT_NEAR(centre.x, kCanvasWidth / 2, 1e-3f);
  EXPECT_NEAR(centre.y, kCanvasHeight / 2, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // orthographicSize units above the centre is the top edge; y grows downwards on screen.
  EXPECT_NEAR(cam.WorldToScreenPoint({3, 12, 0}).y, 0.0f, 1e-3f);
  float halfWidth = 8.0f * kCanvasWidth / kCanvasHeight;
  EXPECT_NEAR(cam.WorldToScreenPoint({3 + halfWidth, 4, 0}).x, kCanvasWidth, 1e-2f);
}

struct RoundTrip {
  bool ortho;
  glm::vec3 euler;
  glm::vec3 screen;  // x, y canvas pixels; z depth
};

class CameraRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CameraRoundTrip, ScreenToWorldAndBack) {
  World w;
  const RoundTrip& c = GetParam();
  Camera& cam = MakeCamera(w, c.ortho, {1, -2, -10}, c.euler);
  glm::vec3 world = cam.ScreenToWorldPoint(c.screen);
  glm::vec3 back = cam.WorldToScreenPoint(world);
  EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
  EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
  EXPECT_NEAR(back.z, c.screen.z, 1e-3f);
  // The ray through the point passes through that world point.
  Ray ray = cam.ScreenPointToRay({c.screen.x, c.screen.y});
  glm::vec3 toPoint = world - ray.origin;
  float along = glm::dot(toPoint, ray.direction);
  EXPECT_LT(glm::length(toPoint - ray.direction * along), 1e-3f * (1.0f + along));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraRoundTrip,
    ::testing::Values(RoundTrip{true, {0, 0, 0}, {540, 960, 10}}, RoundTrip{true, {0, 0, 0}, {0, 0, 2}},
                      RoundTrip{true, {0, 0, 30}, {1000, 1800, 5}}, RoundTrip{false, {0, 0, 0}, {540, 960, 10}},
                      RoundTrip{false, {0, 0, 0}, {100, 1700, 3}}, RoundTrip{false, {10, 20, 5}, {900, 200, 40}}),
    [](const auto& info) {
      const RoundTrip& c = info.param;
      const bool turned = c.euler != glm::vec3(0.0f);
      return std::string(c.ortho ? "Ortho" : "Perspective") + (turned ? "Turned" : "") + "_" + testnames::Number(c.screen.x) +
             "x" + testnames::Number(c.screen.y) + "_depth" + testnames::Number(c.screen.z);
    });

TEST(Camera, PerspectiveShrinksWithDistance) {
  World w;
  Camera& cam = MakeCamera(w, false, {0, 0, -10});
  float nearX = cam.WorldToScreenPoint({1, 0, 0}).x - kCanvasWidth / 2;
  float farX = cam.WorldToScreenPoint({1, 0, 10}).x - kCanvasWidth / 2;
  EXPECT_NEAR(nearX, 2.0f * farX, 1e-2f);
}

TEST(Camera, MainIsTheActiveCameraWithTheHighestDepth) {
  World w;
  EXPECT_EQ(Camera::Main(w), nullptr);
  Camera& a = MakeCamera(w, true, {0, 0, -10});
  Camera& b = MakeCamera(w, true, {0, 0, -10});
  Camera& c = MakeCamera(w, true, {0, 0, -10});
  a.depth = 0, b.depth = 5, c.depth = 1;
  EXPECT_EQ(Camera::Main(w), &b);
  b.node().SetActive(false);  // a mode switch turns its camera off
  EXPECT_EQ(Camera::Main(w), &c);
  c.SetEnabled(false);
  EXPECT_EQ(Camera::Main(w), &a);
}

}  // namespace
}  // namespace engine
