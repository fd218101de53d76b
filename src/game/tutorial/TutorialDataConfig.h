#pragma once
// The authored sequence of tutorials: which ones, in what order, how many steps each has and
// when its hint may show (enough blood coin, or a player level).
#include <string>
#include <vector>

#include "game/tutorial/TutorialType.h"

namespace game {

class ConfigNode;

enum class TutorialConditionType {
  None = 0,
  Coin = 1,
  Level = 2,
};

std::string_view EnumName(TutorialConditionType type);

struct TutorialCondition {
  TutorialConditionType tutorialConditionType = TutorialConditionType::None;
  int value = 0;
};

struct TutorialInfo {
  TutorialType tutorialType = TutorialType::None;
  TutorialCondition tutorialCondition;
  int stepAmount = 1;
  bool ignoreWait = false;
};

struct TutorialDataConfig {
  // In the order the tutorials are played.
  std::vector<TutorialInfo> tutorialInfos;

  // The first entry of that type, or nullptr.
  const TutorialInfo* GetTutorialInfo(TutorialType type) const;
  // The type of the first entry; None for an empty list.
  TutorialType GetFirstTutorial() const;
  // The type right after the first entry of `type`; None when `type` is absent or last.
  TutorialType GetNextTutorial(TutorialType type) const;

  // Reads the asset; throws AssetError naming the file, the field and the problem.
  static TutorialDataConfig Load(const std::string& path);
  static TutorialDataConfig Parse(const std::string& file, const std::string& text);
  static TutorialDataConfig FromConfig(const ConfigNode& root);
};

}  // namespace game
