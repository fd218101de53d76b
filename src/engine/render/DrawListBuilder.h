#pragma once
// Builds a frame's draw list from a World: the main camera's world visuals (by sortingLayer,
// then sortingOrder, then farther first, then creation order), then the interface canvases in
// their order, then the overlay the caller passes (the debug console, a full-screen ad). Inactive
// nodes, hidden or fully transparent visuals, and layers outside the camera's culling mask are
// skipped. Building reads the world and changes nothing a game rule sees (it lays out rects).
#include "engine/render/DrawList.h"

namespace engine {

class World;

DrawList BuildDrawList(const World& world, const DrawList* overlay = nullptr);
// The world part alone (empty without a main camera).
void AppendWorldVisuals(const World& world, DrawList& out);

}  // namespace engine
