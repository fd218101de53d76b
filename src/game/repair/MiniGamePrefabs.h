#pragma once
// The two vein-repair mini-games: their scenes (managers, cameras, templates) and panels.

namespace game {

void RegisterShootingPrefabs();
void RegisterTappingPrefabs();

}  // namespace game
