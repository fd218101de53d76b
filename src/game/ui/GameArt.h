#pragma once
// The pictures (SVG files under the assets' art/ folder) the game draws. Every one is listed in
// GamePictures(), which the game reads once at start-up so a missing or broken file stops it
// with the file's name instead of leaving a hole on screen. A designer changes a picture by
// editing its file; the names here only say which file plays which part.
#include <string>
#include <vector>

namespace game::art {

// The body mode (paths relative to the assets root).
inline constexpr const char* kBodySilhouette = "art/body/silhouette.svg";
inline constexpr const char* kHeart = "art/body/heart.svg";
inline constexpr const char* kSyringe = "art/body/syringe.svg";
inline constexpr const char* kVirus = "art/body/virus.svg";
inline constexpr const char* kBrain = "art/organs/brain.svg";
inline constexpr const char* kLung = "art/organs/lung.svg";      // the left one; mirrored for the right
inline constexpr const char* kLiver = "art/organs/liver.svg";
inline constexpr const char* kStomach = "art/organs/stomach.svg";
inline constexpr const char* kKidney = "art/organs/kidney.svg";  // the left one; mirrored for the right
inline constexpr const char* kIce = "art/organs/ice.svg";
inline constexpr const char* kIceCracked = "art/organs/ice_cracked.svg";
inline constexpr const char* kIceShards = "art/organs/ice_shards.svg";

// Interface icons.
inline constexpr const char* kIconCoin = "art/icons/coin.svg";
inline constexpr const char* kIconPadlock = "art/icons/padlock.svg";
inline constexpr const char* kIconHeart = "art/icons/heart.svg";
inline constexpr const char* kIconLungs = "art/icons/lungs.svg";
inline constexpr const char* kIconLiver = "art/icons/liver.svg";
inline constexpr const char* kIconStomach = "art/icons/stomach.svg";
inline constexpr const char* kIconKidney = "art/icons/kidney.svg";
inline constexpr const char* kIconMerge = "art/icons/merge.svg";
inline constexpr const char* kIconVein = "art/icons/vein.svg";
inline constexpr const char* kIconBlood = "art/icons/blood.svg";
inline constexpr const char* kIconProfit = "art/icons/profit.svg";
inline constexpr const char* kIconDryer = "art/icons/dryer.svg";
inline constexpr const char* kIconBones = "art/icons/bones.svg";
inline constexpr const char* kIconSettings = "art/icons/settings.svg";

}  // namespace game::art

namespace game {

// Every picture above, and those of the other modes.
const std::vector<std::string>& GamePictures();

}  // namespace game
