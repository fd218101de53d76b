#include "game/skeleton/SkeletonCompletion.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"

namespace game {

bool IsSkeletonConstructCompleted(const engine::IPreferenceStore& store) {
  const std::string text = store.GetString(kSkeletonConstructSaveKey);
  if (text.empty()) return false;
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    engine::Log::Warning(std::string("SkeletonConstructSave: stored text is not a record; counted as not completed"));
    return false;
  }
  const auto it = record.find("completed");
  return it != record.end() && it->is_boolean() && it->get<bool>();
}

bool IsSkeletonConstructCompleted() {
  engine::World* world = engine::World::Current();
  return world != nullptr && IsSkeletonConstructCompleted(world->services().Store());
}

}  // namespace game
