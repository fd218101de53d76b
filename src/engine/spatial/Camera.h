#pragma once
// A camera on a node. It looks along the node's +z (Forward), with +y (Up) up on screen and +x
// (Right) to the right, the usual convention of 2D scenes: a camera at z = -10 sees the XY plane.
// The viewport is the whole canvas (1080 x 1920 canvas pixels, origin top left, y down).
//
// Screen points are (x, y) in canvas pixels and z = distance in front of the camera along its
// forward axis, in world units; ScreenToWorldPoint takes that z as the depth to put the point at.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class World;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5.0f;  // half the visible height, world units
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Among enabled cameras on active nodes, the highest depth is the main one.
  float depth = 0.0f;
  Color backgroundColor = Color::FromRGB(0x1b1b24);
  uint32_t cullingMask = 0xffffffffu;  // node layers this camera draws

  static float Aspect();  // width / height of the canvas
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  // World units per canvas pixel at a depth in front of the camera.
  float WorldUnitsPerPixel(float depth) const;

  // The camera's basis in world space.
  glm::vec3 Position() const { return Basis().position; }
  glm::vec3 Forward() const { return Basis().forward; }
  glm::vec3 Up() const { return Basis().up; }
  glm::vec3 Right() const { return Basis().right; }

  // The main camera: the active and enabled camera with the highest depth (the first made among
  // equals); nullptr when there is none.
  static Camera* Main(const World& world);

 private:
  struct Axes {
    glm::vec3 position{0.0f}, right{1.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f}, forward{0.0f, 0.0f, 1.0f};
  };
  // The basis, derived from the node's world matrix once per change of that matrix (the same
  // values Node::Position/Right/Up/Forward give, from one look at the matrix instead of four).
  const Axes& Basis() const;

  mutable Axes axes_;
  mutable glm::mat4 axesMatrix_{0.0f};
  mutable bool axesValid_ = false;
};

}  // namespace engine
