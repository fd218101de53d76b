#pragma once
// Registers the body's prefabs: "Prefabs/Body/Body" (heart, organs, vein slots, drawing input,
// built from assets/scenes/body.json), the drop and the virus marker.
namespace game {

void RegisterCirculationPrefabs();

}  // namespace game
