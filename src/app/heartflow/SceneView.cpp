#include "app/heartflow/SceneView.h"

#include "engine/core/World.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/EventSystem.h"

namespace app {

engine::DrawList SceneDrawList(engine::World& world) {
  world.BringPresentationUpToDate();  // headless pictures see the screen as a drawn frame would
  return engine::BuildDrawList(world);
}

std::optional<glm::vec2> ScreenPointOfNode(engine::World& world, engine::Node& node) {
  return engine::EventSystem::ScreenPointOf(world, node);
}

}  // namespace app
