#include "game/ui/MessageTurns.h"

#include <algorithm>

namespace game {

void MessageTurns::Post(int id, float seconds) {
  auto it = std::find_if(queue_.begin(), queue_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == queue_.end()) {
    queue_.push_back({id, seconds});
  } else {
    it->seconds = std::max(it->seconds, seconds);
  }
}

void MessageTurns::Remove(int id) {
  std::erase_if(queue_, [id](const Entry& e) { return e.id == id; });
}

void MessageTurns::Advance(float dt) {
  if (queue_.empty()) return;
  queue_.front().seconds -= dt;
  if (queue_.front().seconds <= 0.0f) queue_.pop_front();
}

}  // namespace game
