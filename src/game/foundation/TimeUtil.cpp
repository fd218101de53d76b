#include "game/foundation/TimeUtil.h"

#include <cmath>

#include "game/foundation/NumberText.h"

namespace game {

std::string TimeUtil::ConvertFloatToString(float value, std::string_view format) {
    // Whole means equal to its truncation to an int; past the int range there
    // is no such int, so the value takes the formatted path (as NaN does).
    constexpr float kIntLimit = 2147483648.0f;  // 2^31
    const bool inIntRange = value >= -kIntLimit && value < kIntLimit;
    if (inIntRange && value == static_cast<float>(static_cast<int>(value))) return DefaultFloatText(value);
    return FormatComposite(format, value);
}

}  // namespace game
