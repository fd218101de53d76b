#pragma once
// The organ dryer's authored configuration: how each organ is cut into pieces, the drying time
// of a dryer by its level, and what each dryer costs to buy and upgrade.
#include <array>
#include <string>
#include <vector>

#include "game/circulation/BodyPathType.h"
#include "game/foundation/BigNumber.h"

namespace game {

class ConfigNode;

// One cut shape of an organ: a closed outline in the piece's own unit square (-1..1), drawn by
// the dryer scene as the piece lying on a plate or a heater.
struct OrganCut {
  std::string name;
  std::vector<std::array<float, 2>> outline;
};

struct OrganInfo {
  BodyPathType bodyPathType = BodyPathType::None;
  int unlockableLevel = 0;  // kept for the editor; the unlock level comes from the body config
  int pieceAmount = 0;
  std::vector<OrganCut> organCuts;
};

struct DryerInfo {
  int id = 0;
  // Entry n-1 is the price of bringing the dryer to level n; entry 0 buys it.
  std::vector<BigNumber> price;
};

struct OrganDataConfig {
  static constexpr float kDryTimeBeyondTable = 15.0f;

  std::vector<OrganInfo> organInfos;
  std::vector<float> dryTimeByLevel;  // index n-1: seconds for a dryer of level n
  std::vector<DryerInfo> dryerInfos;

  // Reads and validates the asset; a fault throws AssetError naming the file and field.
  static OrganDataConfig Load(const std::string& path);
  static OrganDataConfig FromConfig(const ConfigNode& root);

  bool IsMaxLevel(int level) const;
  float GetDryTimeByLevel(int level) const;
  BigNumber GetUpgradePrice(int id, int level) const;
  const OrganInfo* GetOrganInfo(BodyPathType bodyPathType) const;
  // The cut at `index` modulo the organ's cut count; nothing for an unconfigured organ.
  const OrganCut* GetOrganMesh(BodyPathType bodyPathType, int index) const;
  // A uniformly drawn cut; `draw(n)` returns an integer in [0, n).
  template <class Draw>
  const OrganCut* GetOrganMeshRandom(BodyPathType bodyPathType, Draw&& draw) const {
    const OrganInfo* info = GetOrganInfo(bodyPathType);
    if (info == nullptr || info->organCuts.empty()) return nullptr;
    return &info->organCuts[static_cast<size_t>(draw(static_cast<int>(info->organCuts.size())))];
  }
};

}  // namespace game
