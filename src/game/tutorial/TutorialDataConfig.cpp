/*
 * Reads the ordered list of tutorials and answers which comes first, which follows a given one and
 * what its settings are. The order of the file is the order of play, and TutorialType::None stands
 * for "no tutorial" in the answers. FromConfig does the checking for both Load and Parse, so the
 * lookups can rely on a list without duplicates.
 */
#include "game/tutorial/TutorialDataConfig.h"

#include <algorithm>

#include "game/foundation/ConfigReader.h"

namespace game {

// There is no default case, so a compiler can warn when a new condition is not handled. A value
// outside the enum gives an empty name.
std::string_view EnumName(TutorialConditionType type) {
  switch (type) {
    case TutorialConditionType::None: return "None";
    case TutorialConditionType::Coin: return "Coin";
    case TutorialConditionType::Level: return "Level";
  }
  return {};
}

// Returns nullptr for a type that is not listed. The pointer leads into tutorialInfos, so it must
// not be kept across a change to that list.
const TutorialInfo* TutorialDataConfig::GetTutorialInfo(TutorialType type) const {
  for (const TutorialInfo& info : tutorialInfos)
    if (info.tutorialType == type) return &info;
  return nullptr;
}

TutorialType TutorialDataConfig::GetFirstTutorial() const {
  return tutorialInfos.empty() ? TutorialType::None : tutorialInfos.front().tutorialType;
}

// None is the answer both for the last tutorial and for a type that is not listed: with A, B the
// next after A is B, and after B it is None.
TutorialType TutorialDataConfig::GetNextTutorial(TutorialType type) const {
  for (size_t i = 0; i < tutorialInfos.size(); ++i)
    if (tutorialInfos[i].tutorialType == type)
      return i + 1 < tutorialInfos.size() ? tutorialInfos[i + 1].tutorialType : TutorialType::None;
  return TutorialType::None;
}

namespace {

// Compares with EnumName, so the spelling is kept in one place. A new condition has to be added to
// this loop as well, or its name is refused.
TutorialConditionType ConditionFromName(const ConfigNode& node) {
  const std::string name = node.String();
  for (TutorialConditionType t : {TutorialConditionType::None, TutorialConditionType::Coin, TutorialConditionType::Level})
    if (EnumName(t) == name) return t;
  node.Fail("unknown condition " + QuoteText(name) + " (expected None, Coin or Level)");
}

constexpr std::size_t kMostTutorials = 64;
constexpr int kMostLevel = 100;
constexpr int kMostCoin = 1000000000;

}  // namespace

TutorialDataConfig TutorialDataConfig::FromConfig(const ConfigNode& root) {
  TutorialDataConfig config;
  root.ExpectOnly({"tutorialInfos"});
  // Each tutorial at most once, so the list is never longer than the tutorials there are.
  for (const ConfigNode& item : root["tutorialInfos"].SizeBetween(1, kMostTutorials).Items()) {
    item.ExpectOnly({"tutorialType", "tutorialCondition", "stepAmount", "ignoreWait"});
    TutorialInfo info;
    const ConfigNode typeNode = item["tutorialType"];
    const std::string typeName = typeNode.String();
    const auto type = TutorialTypeFromName(typeName);
    // None is a valid enum name but is refused as an entry, because the lookups return it to mean
    // that nothing is left.
    if (!type || *type == TutorialType::None) typeNode.Fail("unknown tutorial " + QuoteText(typeName));
    // A repeat would break the sequence, as GetNextTutorial stops at the first match: in A, B, A
    // the next after B is A and the next after A is B again, without end. The current entry is
    // pushed only at the end of the loop, so this finds earlier ones only.
    if (config.GetTutorialInfo(*type) != nullptr) typeNode.Fail("tutorial " + QuoteText(typeName) + " is listed twice");
    info.tutorialType = *type;
    // Optional fields that are absent leave the defaults of TutorialInfo in place.
    if (auto condition = item.Optional("tutorialCondition")) {
      condition->ExpectOnly({"tutorialConditionType", "value"});
      // Read before the value because the type selects its limit: 100 for a level, 1000000000
      // otherwise.
      info.tutorialCondition.tutorialConditionType = ConditionFromName((*condition)["tutorialConditionType"]);
      // Blood coin for a coin condition, a player level for a level condition.
      const int most = info.tutorialCondition.tutorialConditionType == TutorialConditionType::Level ? kMostLevel : kMostCoin;
      if (auto value = condition->Optional("value")) info.tutorialCondition.value = value->Int(0, most);
    }
    // A tutorial without steps could never be finished, and the whole sequence would stop at it.
    if (auto steps = item.Optional("stepAmount")) info.stepAmount = steps->Int(1, 100);
    if (auto wait = item.Optional("ignoreWait")) info.ignoreWait = wait->Bool();
    config.tutorialInfos.push_back(info);
  }
  // A new player always starts with the blood purchase, so the list must hold it.
  if (config.GetTutorialInfo(TutorialType::PurchaseBlood) == nullptr)
    root["tutorialInfos"].Fail("has no PurchaseBlood entry, the tutorial every new player starts with");
  return config;
}

TutorialDataConfig TutorialDataConfig::Load(const std::string& path) { return FromConfig(ConfigReader::Load(path).Root()); }

TutorialDataConfig TutorialDataConfig::Parse(const std::string& file, const std::string& text) {
  return FromConfig(ConfigReader::Parse(file, text).Root());
}

}  // namespace game
