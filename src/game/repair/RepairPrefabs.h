#pragma once
// The resources of vein repair: the virus marker on a broken vein, the repair button panel, the
// fade, and the two mini-games with their panels.

namespace game {

void RegisterRepairPrefabs();

}  // namespace game
