#pragma once
// A strip at the top of the screen while the preference store cannot save: the player keeps
// playing, the progress is kept in memory and saved once the store accepts it again, but until
// then it would be lost with the game. Hidden while saving works.
#include "engine/core/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class SaveStatusNotice : public engine::Component {
 public:
  static constexpr const char* kText = "Progress is not being saved";
  static constexpr const char* kDetail = "It will be saved as soon as the save file can be written";

  // Builds the notice on `canvas` on a layer above every panel, hidden.
  static SaveStatusNotice& Create(engine::Node& canvas);

  engine::Node* objNotice = nullptr;
  engine::Text* txtNotice = nullptr;

  bool IsShown() const { return shown_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool shown_ = false;
};

}  // namespace game
