#pragma once
// Text in the world (floating labels): anchored at the node's position, fontSize world units
// tall (the camera's zoom and the node's scale apply), aligned about the anchor. The rotation of
// the node does not turn the text.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class TextRenderer : public Renderer {
 public:
  std::string text;
  float fontSize = 0.5f;  // world units
  TextHAlign hAlign = TextHAlign::Center;
  TextVAlign vAlign = TextVAlign::Middle;
  bool bold = false;
  float maxWidth = 0.0f;  // world units, 0 = no wrapping

  void Emit(const RenderContext& ctx) const override;
};

}  // namespace engine
