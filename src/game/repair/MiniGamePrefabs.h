#pragma once
// The two vein-repair mini-games: their scenes (managers, cameras, templates) and panels.

namespace engine {
class Node;
}

namespace game {

void RegisterShootingPrefabs();
void RegisterTappingPrefabs();

// The "VEIN REPAIRED!" card both games show at their win, hidden until then.
engine::Node& MakeRepairWinCard(engine::Node& root);
// Shows the card, popping it up from nothing.
void PopRepairWinCard(engine::Node& card);

}  // namespace game
