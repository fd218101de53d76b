#pragma once
// Node layers (0..31) by name, and masks of them for ray casts and cameras. The name table is
// process-wide, like a project's layer settings; a game defines its layers once at boot.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // Names layer `index`. Throws std::invalid_argument for an index outside 0..31, an empty name,
  // or a name already given to another layer. Redefining a layer's own name is a no-op.
  static void Define(int index, const std::string& name);
  // The layer of a name, -1 when undefined.
  static int NameToLayer(const std::string& name);
  // The name of a layer, "" when undefined or out of range.
  static std::string LayerToName(int index);
  // Back to the built-in names only: 0 "Default", 2 "Ignore Raycast", 5 "UI".
  static void Reset();
};

struct LayerMask {
  static constexpr uint32_t kEverything = 0xffffffffu;
  static constexpr uint32_t kNothing = 0u;
  // Every layer but "Ignore Raycast" (2): what a ray cast tests when given no mask.
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

  static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
  static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Of(layer)) != 0; }
  // The mask of the named layers; an undefined name adds nothing (and is logged as a warning).
  static uint32_t GetMask(std::initializer_list<std::string> names);
};

}  // namespace engine
