#pragma once
// The circulation mode's authored configuration: organ unlock order, experience per level, the
// heart attack scoring and the looks of veins and drops per vein level.
#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "game/circulation/BodyPathType.h"

namespace game {

class ConfigNode;

// The vein piece laid along a vein's curve: a rounded dot of `radius` every `spacing` units.
struct VeinPieceLook {
  engine::Color color;
  float radius = 0.1f;
  float spacing = 0.2f;
};

// The drop's "material": its colour and the glow the renderer puts around it.
struct BloodMaterial {
  engine::Color color;
  float glow = 0.0f;
};

struct HeartAttackData {
  int shockPointRequire = 10;
  int perfectShockPoint = 10;
  int goodShockPoint = 5;
  int badShockPoint = 3;
  int worstShockPoint = 2;
};

struct BodyPathLevelRequire {
  BodyPathType pathType = BodyPathType::None;
  int levelRequire = 0;
  int bloodRequire = 0;
};

struct BodyDataConfig {
  static constexpr int kLevelCount = 100;

  std::vector<VeinPieceLook> venObj;   // levels 1..3, then the preview look
  std::vector<BloodMaterial> bloodObj;  // levels 1..3
  std::vector<glm::vec3> venScaleLevel;
  std::vector<glm::vec3> bloodScaleLevel;
  HeartAttackData heartAttackData;
  std::vector<BodyPathLevelRequire> bodyPathLevelRequires;
  std::vector<int> levelExp;

  // Experience needed to leave level i + 1; out-of-range indices clamp to the nearest entry
  // (level 100 is the top, so the last entry is never left anyway).
  int GetExpLevelRequire(int i) const;
  int GetLevelUnlock(BodyPathType type) const;
  int GetBloodRequire(BodyPathType type) const;
  BodyPathType GetNextBodyPath(BodyPathType type) const;
  const VeinPieceLook& GetVenObj(int level) const;
  glm::vec3 GetVectorScaleVenByLevel(int level) const;
  const BloodMaterial& GetBloodMaterial(int level) const;
  glm::vec3 GetVectorScaleBloodByLevel(int level) const;

  // Reads and validates the asset. Throws AssetError naming `file`, the field and the problem.
  static BodyDataConfig FromJsonText(const std::string& text, const std::string& file);
  static BodyDataConfig LoadFile(const std::string& path);
  static BodyDataConfig FromConfig(const ConfigNode& root);
};

}  // namespace game
