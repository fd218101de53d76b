// Reading and validating the organ dryer's configuration asset.
#include <set>

#include "game/dryer/OrganDataConfig.h"
#include "game/foundation/ConfigReader.h"

namespace game {

namespace {

BodyPathType ReadOrgan(const ConfigNode& node) {
  const std::string name = node.String();
  const std::optional<BodyPathType> type = BodyPathTypeFromName(name);
  if (!type || *type == BodyPathType::None || *type == BodyPathType::Heart)
    node.Fail("\"" + name + "\" is not an organ path");
  return *type;
}

OrganCut ReadCut(const ConfigNode& node) {
  node.ExpectOnly({"name", "outline"});
  OrganCut cut;
  cut.name = node["name"].String();
  const ConfigNode outline = node["outline"];
  outline.MinSize(3, "a cut is a closed outline of at least three points");
  for (const ConfigNode& point : outline.Items()) {
    const std::vector<float> xy = point.FloatList(-1.0f, 1.0f);
    if (xy.size() != 2) point.Fail("a point has two coordinates, not " + std::to_string(xy.size()));
    cut.outline.push_back({xy[0], xy[1]});
  }
  return cut;
}

}  // namespace

OrganDataConfig OrganDataConfig::Load(const std::string& path) {
  const ConfigReader reader = ConfigReader::Load(path);
  const ConfigNode root = reader.Root();
  root.ExpectOnly({"organInfos", "dryTimeByLevel", "dryerInfos"});
  OrganDataConfig config;

  config.dryTimeByLevel = root["dryTimeByLevel"].MinSize(1).FloatList(0.1f, 86400.0f);
  const size_t levels = config.dryTimeByLevel.size();

  std::set<BodyPathType> seen;
  for (const ConfigNode& node : root["organInfos"].Items()) {
    node.ExpectOnly({"bodyPathType", "unlockableLevel", "pieceAmount", "organCuts"});
    OrganInfo info;
    info.bodyPathType = ReadOrgan(node["bodyPathType"]);
    if (!seen.insert(info.bodyPathType).second)
      node["bodyPathType"].Fail("the organ is configured twice");
    info.unlockableLevel = node["unlockableLevel"].Int(0, 100);
    info.pieceAmount = node["pieceAmount"].Int(0, 64);
    const ConfigNode cuts = node["organCuts"];
    if (info.pieceAmount > 0) cuts.MinSize(1, "an organ with pieces needs a cut shape");
    for (const ConfigNode& cut : cuts.Items()) info.organCuts.push_back(ReadCut(cut));
    config.organInfos.push_back(std::move(info));
  }

  for (const ConfigNode& node : root["dryerInfos"].MinSize(1).Items()) {
    node.ExpectOnly({"id", "price"});
    DryerInfo dryer;
    dryer.id = node["id"].Int(0, 1000);
    const ConfigNode prices = node["price"];
    // Every level the drying table knows must have a price, or the purchase panel would offer
    // an upgrade it cannot price.
    prices.MinSize(levels, "one price per dryer level of dryTimeByLevel");
    for (const ConfigNode& price : prices.Items()) {
      const double value = price.Double();
      if (value < 0) price.Fail("a price cannot be negative");
      dryer.price.push_back(BigNumber(value));
    }
    config.dryerInfos.push_back(std::move(dryer));
  }
  return config;
}

}  // namespace game
