#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace game {

// Labels and numbers that several parts of the game share, written once.
struct ConstantValue {
    static inline const std::string STR_BLANK{};
    static inline const std::string STR_PERCENT{"%"};
    // Price label of a purchase that costs nothing.
    static inline const std::string STR_FREE{"Free"};
    // Prefix of level labels; the number follows.
    static inline const std::string STR_LEVEL{"LEVEL "};

    static inline const glm::vec3 VEC3_VECTOR3_1{1.0f, 1.0f, 1.0f};
    // Below a virus hole: where a virus rises from and sinks back to.
    static inline const glm::vec3 VEC3_VIRUS_SPAWN_DELTA{0.0f, -6.0f, 0.0f};

    // Price of a dryer or level outside the configured range; 10^12 as a float
    // is 999 999 995 904.
    static constexpr float VAL_MAX_EXCEED = 1e12f;
    // Full build amount of one bone, and a bone slot's default working time.
    static constexpr float BONE_CONSTRUCT_TIME = 450.0f;
    // Video-paid skeleton upgrades per period, and that period in seconds.
    static constexpr int FREE_UPGRADE_SKELETON_ADS = 3;
    static constexpr float FREE_UPGRADE_SKELETON_ADS_COOLDOWN = 180.0f;
};

}  // namespace game
