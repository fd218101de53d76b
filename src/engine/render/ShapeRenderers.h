#pragma once
// The filled-shape visuals: circle, rounded rectangle, polygon, and a "sprite drawn in code" that
// holds a list of primitives (icons drawn without image files). All geometry is local to the
// node, centred on its origin unless points say otherwise, with y up.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class CircleRenderer : public Renderer {
 public:
  float radius = 0.5f;
  void Emit(const RenderContext& ctx) const override;
};

class RectRenderer : public Renderer {
 public:
  glm::vec2 size{1.0f, 1.0f};
  float cornerRadius = 0.0f;  // local units
  void Emit(const RenderContext& ctx) const override;
};

class PolygonRenderer : public Renderer {
 public:
  std::vector<glm::vec2> points;  // a simple polygon, convex or concave, either winding
  void Emit(const RenderContext& ctx) const override;
};

// The renderer's colour tints every primitive (multiplied); the material's effects apply to the
// filled primitives as one picture: outlines and glows of all of them go under all fills, and
// the fill level is measured over the bounds of all of them.
//
// With `picture` set the renderer draws that SVG picture over the local box pictureSize wide and
// high, centred on the origin, instead of the shapes, tinted by the colour; the outline and glow are the
// picture's silhouette grown around it, and the fill is its silhouette in the fill colour up to
// the fill level.
class ShapeRenderer : public Renderer {
 public:
  std::vector<ShapePrimitive> shapes;
  std::string picture;  // relative to the assets root; empty: draw the shapes
  glm::vec2 pictureSize{1.0f, 1.0f};  // local units; a negative width mirrors the picture
  // Takes the sprite's picture and shapes.
  void SetSprite(const Sprite& sprite);
  void Emit(const RenderContext& ctx) const override;
  // The local outline of a filled primitive (empty for stroked kinds).
  static std::vector<glm::vec2> OutlineOf(const ShapePrimitive& p, float pixelsPerUnit);

 private:
  void EmitPicture(const RenderContext& ctx) const;
};

// A vessel along a line of points (world positions, or local to the node when useWorldSpace is
// off; then the node's scale does not change the width): a tube `width` world units across at the first point,
// narrowing to `endWidth` times that at the last, round at both ends. Its wall is the colour
// darkened by `wallShade`, the lumen inside it (`lumen` of the width) the colour itself, with a
// thin shine along one side. The opacity fades all of it.
class TubeRenderer : public Renderer {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;
  float width = 0.1f;
  float endWidth = 1.0f;
  float lumen = 0.6f;
  float wallShade = 0.45f;  // 0: the wall in the colour, 1: black
  float shine = 0.35f;      // the shine's opacity
  void Emit(const RenderContext& ctx) const override;
};

// The box of a sprite, -0.5..0.5 on both axes (y up), counter-clockwise from the bottom left.
std::vector<glm::vec2> UnitBox();

// A Picture command for `path`. `quad`: the whole picture's corners on the canvas (top-left,
// top-right, bottom-right, bottom-left). `unit`: the part drawn, a simple polygon in the sprite's
// box; `canvas`: the same points on the canvas. Vertices take `tint`.
DrawCommand MakePictureCommand(std::string path, std::vector<glm::vec2> quad, const std::vector<glm::vec2>& unit,
                               const std::vector<glm::vec2>& canvas, DrawColor tint, bool silhouette = false);

// The sprite's box grown by `pixels` on every side, for a picture whose box is `sizePixels` on
// the canvas (outlines and glows around a picture).
std::vector<glm::vec2> GrownUnitBox(glm::vec2 sizePixels, float pixels);

}  // namespace engine
