#pragma once
// Whether the player has claimed the finished skeleton: the `completed` member of the stored
// skeleton record. The record writes itself on every change, so the stored text is always the
// live state; with no record stored yet the skeleton is not complete.
namespace engine {
class IPreferenceStore;
}

namespace game {

inline constexpr const char* kSkeletonConstructSaveKey = "SkeletonConstructSave";

// Reads the store of the current World. An unreadable record counts as not completed.
bool IsSkeletonConstructCompleted();
bool IsSkeletonConstructCompleted(const engine::IPreferenceStore& store);

}  // namespace game
