#pragma once
// The interface's prefabs: the panels under "UI/..." and the pieces the panels are built from.
namespace engine {
class World;
class Node;
}  // namespace engine

namespace game {

class BodyPath;
class CanvasBody;

// Registers "UI/PanelVeinConnector", "UI/PanelSetting", "UI/PanelNotify", "UI/PanelUnlockOrgan",
// "UI/PanelPreProcess" and "UI/PanelLoadScene". The game's boot calls it once.
void RegisterUiPrefabs();

// Gives every organ of the body that has none its overlay, under `layer` (the HUD's back layer).
void AttachBodyOverlays(engine::World& world, engine::Node& layer);

namespace ui {

void BuildPanelVeinConnector(engine::World& world, engine::Node& root);
void BuildPanelSetting(engine::World& world, engine::Node& root);
void BuildPanelNotify(engine::World& world, engine::Node& root);
void BuildPanelUnlockOrgan(engine::World& world, engine::Node& root);
void BuildPanelPreProcess(engine::World& world, engine::Node& root);
void BuildPanelLoadScene(engine::World& world, engine::Node& root);
CanvasBody& BuildCanvasBody(engine::Node& parent, BodyPath& path);
// The console overlay of test builds, on top of the canvas.
engine::Node& CreateDebugConsole(engine::Node& canvas);

}  // namespace ui
}  // namespace game
