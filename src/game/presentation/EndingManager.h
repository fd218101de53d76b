#pragma once
// The ending scene of a finished playthrough. Created from its resource on first use; when its
// script ends it calls GameManager::PlayNewGame().
#include "engine/core/Component.h"

namespace game {

class EndingManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/EndingScene";

  virtual void StartScene() = 0;
};

}  // namespace game
