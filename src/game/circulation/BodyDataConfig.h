#pragma once
// The circulation mode's authored configuration: organ unlock order, experience per level, the
// heart attack scoring and the looks of veins and drops per vein level.
#include <array>
#include <string>
#include <vector>

#include "game/circulation/BodyPathType.h"

namespace game {

struct Vec3f {
  float x = 0, y = 0, z = 0;
};

// A colour as authored: 0..255 per channel.
struct ColorRgba {
  unsigned char r = 255, g = 255, b = 255, a = 255;
};

// The vein piece laid along a vein's curve: a rounded dot of `radius` every `spacing` units.
struct VeinPieceLook {
  ColorRgba color;
  float radius = 0.1f;
  float spacing = 0.2f;
};

// The drop's "material": its colour and the glow the renderer puts around it.
struct BloodMaterial {
  ColorRgba color;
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
  std::vector<Vec3f> venScaleLevel;
  std::vector<Vec3f> bloodScaleLevel;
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
  Vec3f GetVectorScaleVenByLevel(int level) const;
  const BloodMaterial& GetBloodMaterial(int level) const;
  Vec3f GetVectorScaleBloodByLevel(int level) const;

  // Reads and validates the asset. Throws an error naming `file`, the field and the problem.
  static BodyDataConfig FromJsonText(const std::string& text, const std::string& file);
  static BodyDataConfig LoadFile(const std::string& path);
};

}  // namespace game
