#pragma once
// An interface text inside its rect: aligned to the rect's edges or middle, wrapped at the
// rect's width when wrap is on. The font size is in canvas pixels (the node's scale applies);
// the node's rotation does not turn the text. Texts catch no presses unless raycastTarget is set.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string value) : text(std::move(value)) { raycastTarget = false; }

  std::string text;
  float fontSize = 40.0f;
  TextHAlign hAlign = TextHAlign::Center;
  TextVAlign vAlign = TextVAlign::Middle;
  bool bold = false;
  bool wrap = true;

  void Emit(const UIDrawContext& ctx) const override;
};

}  // namespace engine
