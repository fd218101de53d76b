#pragma once
// Easing curves: map the linear progress t in [0, 1] of a tween to the eased progress. Every
// curve gives exactly 0 at t = 0 and exactly 1 at t = 1; Back and Elastic overshoot in between.
#include <string>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease a tween gets when none is set (ease-out quad, the tweening libraries' usual default).
constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);
// Parses a name such as "OutBack" (for authored clips); false when unknown.
bool ParseEase(const std::string& name, Ease& out);

}  // namespace engine
