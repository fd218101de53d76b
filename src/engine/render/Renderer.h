#pragma once
// World-space visuals. A Renderer on a node draws through the active camera into the draw list;
// its geometry is in the node's local XY plane (y up), so the node's transform moves, turns and
// scales it. Every renderer has a colour, an opacity (what fade tweens drive), a sort key
// (sortingLayer, then sortingOrder; equal keys draw the farther first, then in creation order),
// a visible flag and a Material whose named parameters add a fill level, an outline and a glow.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fadable.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Node;

// What a renderer needs to draw: the camera to project with and the list to write to.
class RenderContext {
 public:
  RenderContext(const Camera& camera, DrawList& out) : camera_(camera), out_(out) {}
  const Camera& camera() const { return camera_; }
  DrawList& out() const { return out_; }

  glm::vec2 ToScreen(const glm::vec3& world) const;
  glm::vec2 ToScreen(const Node& node, const glm::vec2& local) const;
  std::vector<glm::vec2> ToScreen(const Node& node, const std::vector<glm::vec2>& local) const;
  // Canvas pixels per world unit at a world point (along the camera's up axis).
  float PixelsPerUnit(const glm::vec3& world) const;
  // Distance in front of the camera; <= 0 is behind it.
  float DepthOf(const glm::vec3& world) const;

 private:
  const Camera& camera_;
  DrawList& out_;
};

class Renderer : public Component, public IFadable {
 public:
  Color color = Color::White();
  float opacity = 1.0f;
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool visible = true;
  Material material;

  float GetOpacity() const override { return opacity; }
  void SetOpacity(float value) override { opacity = value; }

  // Active, enabled, visible and not fully transparent.
  bool ShouldDraw() const;
  // Colour with the opacity multiplied in.
  DrawColor EffectiveColor() const { return DrawColor::From(color, opacity); }
  // Appends this visual's commands.
  virtual void Emit(const RenderContext& ctx) const = 0;

 protected:
  // Draws a filled closed outline given in local coordinates with the material's effects (glow,
  // outline, base colour, fill level) as one command of `kind`.
  DrawCommand MakeFilledShape(const RenderContext& ctx, const std::vector<glm::vec2>& localPath, DrawKind kind,
                              const Color& baseColor) const;
  // Adds glow and outline meshes for a screen path to cmd (drawn under the fill).
  void AddHaloAndOutline(DrawCommand& cmd, const std::vector<glm::vec2>& screenPath) const;
};

}  // namespace engine
