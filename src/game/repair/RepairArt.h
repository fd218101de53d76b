#pragma once
// The pictures of vein repair and its two mini-games (paths relative to the assets root).

namespace game {

inline constexpr const char* kArtRepairIcon = "art/repair/repair_button.svg";
inline constexpr const char* kArtViruss1 = "art/repair/viruss1.svg";
inline constexpr const char* kArtViruss2 = "art/repair/viruss2.svg";
inline constexpr const char* kArtSplashGreen = "art/repair/splash_green.svg";
inline constexpr const char* kArtSplashPurple = "art/repair/splash_purple.svg";
inline constexpr const char* kArtLaserGun = "art/repair/laser_gun.svg";
inline constexpr const char* kArtVesselBack = "art/repair/vessel_back.svg";
inline constexpr const char* kArtNest = "art/repair/nest.svg";
inline constexpr const char* kArtNestFront = "art/repair/nest_front.svg";
inline constexpr const char* kArtTissueBack = "art/repair/tissue_back.svg";
inline constexpr const char* kArtGoodCell = "art/repair/good_cell.svg";

}  // namespace game
