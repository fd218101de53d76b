#pragma once
// The opening scene of a first run. Created from its resource on first use; when its script ends
// it calls GameManager::BackToMainGame().
#include "engine/core/Component.h"

namespace game {

class OpeningManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/OpeningScene";

  virtual void StartScene() = 0;
};

}  // namespace game
