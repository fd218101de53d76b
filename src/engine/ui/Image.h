#pragma once
// An interface image: a rounded rectangle in its colour, or a sprite (an SVG picture or a
// code-drawn one) fitted to its rect (tinted by the colour), optionally with an outline, and
// optionally filled: only a part of it drawn, by fillAmount (0..1) horizontally, vertically or
// radially. A picture's outline is its silhouette grown by outlineWidth.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
 public:
  SpritePtr sprite;            // nullptr: a plain rounded rectangle
  float cornerRadius = 0.0f;   // canvas pixels; half the shorter side makes a circle or pill
  float outlineWidth = 0.0f;   // canvas pixels outside the edge
  Color outlineColor = Color::Black();

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  int fillOrigin = 0;          // see FillOrigin / RadialOrigin
  bool fillClockwise = true;   // Radial360

  void Emit(const UIDrawContext& ctx) const override;

  // The image's outlines in local y-up rect space (one per filled part; the sprite's filled
  // primitives, or the rounded rect), before any fill cut.
  std::vector<std::vector<glm::vec2>> LocalOutlines(float pixelScale) const;

 private:
  void EmitPicture(const UIDrawContext& ctx, const Rect& r, float amount) const;
};

}  // namespace engine
