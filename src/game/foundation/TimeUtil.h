#pragma once

#include <string>
#include <string_view>

namespace game {

struct TimeUtil {
    // A whole value as its plain text ("5"), anything else through format, a
    // composite format with one argument ("{0:0.00}" turns 2.5 into "2.50").
    // A value outside the int range counts as having a fraction.
    static std::string ConvertFloatToString(float value, std::string_view format);
};

}  // namespace game
