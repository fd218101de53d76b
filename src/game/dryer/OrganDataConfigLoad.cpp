// Reading and validating the organ dryer's configuration asset.
#include <set>

#include "game/dryer/OrganDataConfig.h"
#include "game/foundation/ConfigReader.h"

namespace game {

namespace {

constexpr int kMostPieces = 64;
constexpr std::size_t kMostCutPoints = 64;
constexpr std::size_t kMostDryerLevels = 100;
constexpr std::size_t kMostDryers = 16;
// Prices are big numbers, but the panels also read them as a float-based double (ToDouble),
// which ends near 3.4e38; far above any price the coin can reach.
constexpr double kMostPrice = 1e30;

BodyPathType ReadOrgan(const ConfigNode& node) {
  const std::string name = node.String();
  const std::optional<BodyPathType> type = BodyPathTypeFromName(name);
  if (!type || *type == BodyPathType::None || *type == BodyPathType::Heart)
    node.Fail(QuoteText(name) + " is not an organ path");
  return *type;
}

OrganCut ReadCut(const ConfigNode& node) {
  node.ExpectOnly({"name", "outline"});
  OrganCut cut;
  cut.name = node["name"].Name();
  const ConfigNode outline = node["outline"];
  outline.SizeBetween(3, kMostCutPoints, "a cut is a closed outline of points");
  for (const ConfigNode& point : outline.Items()) {
    if (!point.IsList()) point.Fail("must be a point [x, y]");
    point.ExactSize(2, "a point is [x, y]");
    const std::vector<float> xy = point.FloatList(-1.0f, 1.0f);
    cut.outline.push_back({xy[0], xy[1]});
  }
  return cut;
}

}  // namespace

OrganDataConfig OrganDataConfig::Load(const std::string& path) { return FromConfig(ConfigReader::Load(path).Root()); }

OrganDataConfig OrganDataConfig::FromConfig(const ConfigNode& root) {
  root.ExpectOnly({"organInfos", "dryTimeByLevel", "dryerInfos"});
  OrganDataConfig config;

  config.dryTimeByLevel = root["dryTimeByLevel"]
                              .SizeBetween(1, kMostDryerLevels, "one drying time per dryer level")
                              .FloatList(0.1f, 86400.0f);
  const size_t levels = config.dryTimeByLevel.size();

  // Every organ once: the dryer is sent whichever organ the body fills.
  const ConfigNode organs = root["organInfos"];
  organs.ExactSize(kOrganPaths.size(), "every organ path once");
  std::set<BodyPathType> seen;
  for (const ConfigNode& node : organs.Items()) {
    node.ExpectOnly({"bodyPathType", "unlockableLevel", "pieceAmount", "organCuts"});
    OrganInfo info;
    info.bodyPathType = ReadOrgan(node["bodyPathType"]);
    if (!seen.insert(info.bodyPathType).second)
      node["bodyPathType"].Fail("the organ is configured twice");
    info.unlockableLevel = node["unlockableLevel"].Int(0, 100);
    info.pieceAmount = node["pieceAmount"].Int(0, kMostPieces);
    const ConfigNode cuts = node["organCuts"];
    if (info.pieceAmount > 0) {
      cuts.SizeBetween(1, kMostPieces, "an organ with pieces needs a cut shape");
    } else {
      cuts.SizeBetween(0, kMostPieces);
    }
    for (const ConfigNode& cut : cuts.Items()) info.organCuts.push_back(ReadCut(cut));
    config.organInfos.push_back(std::move(info));
  }

  const ConfigNode dryers = root["dryerInfos"];
  dryers.SizeBetween(1, kMostDryers);
  for (const ConfigNode& node : dryers.Items()) {
    node.ExpectOnly({"id", "price"});
    DryerInfo dryer;
    // A dryer's price is found by its id as a place in this list.
    const int place = static_cast<int>(config.dryerInfos.size());
    dryer.id = node["id"].Int(0, static_cast<int>(kMostDryers) - 1);
    if (dryer.id != place)
      node["id"].Fail("must be " + std::to_string(place) + ", the dryer's place in the list (ids count from 0)");
    const ConfigNode prices = node["price"];
    // Every level the drying table knows must have a price, or the purchase panel would offer
    // an upgrade it cannot price.
    prices.SizeBetween(levels, kMostDryerLevels, "one price per dryer level of dryTimeByLevel");
    for (const ConfigNode& price : prices.Items()) dryer.price.push_back(BigNumber(price.Double(0.0, kMostPrice)));
    config.dryerInfos.push_back(std::move(dryer));
  }
  return config;
}

}  // namespace game
