#pragma once
// The tutorial as the rest of the game sees it: one question, whether a tutorial is finished.
// A scene manager built from its prefab when one is registered; the tutorial itself (steps,
// placements, its record) fills this class in.
#include "engine/core/Component.h"
#include "game/tutorial/TutorialType.h"

namespace game {

class TutorialManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/TutorialManager";

  // `type` is among the finished tutorials.
  virtual bool CheckTutorialFinished(TutorialType type) const = 0;
};

}  // namespace game
