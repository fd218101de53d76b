#include "engine/core/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string Input::Normalise(const std::string& name) {
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  return n;
}

void Input::InjectPointerDown(glm::vec2 pos) { queue_.push_back({Event::Kind::Down, pos, {}}); }
void Input::InjectPointerMove(glm::vec2 pos) { queue_.push_back({Event::Kind::Move, pos, {}}); }
void Input::InjectPointerUp(glm::vec2 pos) { queue_.push_back({Event::Kind::Up, pos, {}}); }

void Input::InjectKey(const std::string& name) {
  InjectKeyDown(name);
  InjectKeyUp(name);
}
void Input::InjectKeyDown(const std::string& name) {
  queue_.push_back({Event::Kind::KeyDown, {}, Normalise(name)});
}
void Input::InjectKeyUp(const std::string& name) {
  queue_.push_back({Event::Kind::KeyUp, {}, Normalise(name)});
}

void Input::Clear() {
  queue_.clear();
  pointerDown_ = pointerHeld_ = pointerUp_ = false;
  lastPosition_ = position_;
  keysDown_.clear();
  keysHeld_.clear();
  keysUp_.clear();
  keysDownOrder_.clear();
}

void Input::BeginFrame() {
  pointerDown_ = false;
  pointerUp_ = false;
  lastPosition_ = position_;
  keysDown_.clear();
  keysUp_.clear();
  keysDownOrder_.clear();

  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) {
    if (observer_) observer_(e);
    switch (e.kind) {
      case Event::Kind::Down:
        position_ = e.pos;
        pressPosition_ = e.pos;
        pointerDown_ = true;
        pointerHeld_ = true;
        break;
      case Event::Kind::Move:
        position_ = e.pos;
        break;
      case Event::Kind::Up:
        position_ = e.pos;
        // A release without a press (focus came back mid-drag) is not an up edge.
        if (pointerHeld_ || pointerDown_) pointerUp_ = true;
        pointerHeld_ = false;
        break;
      case Event::Kind::KeyDown:
        if (!keysHeld_.count(e.key)) {
          if (keysDown_.insert(e.key).second) keysDownOrder_.push_back(e.key);
        }
        keysHeld_.insert(e.key);
        break;
      case Event::Kind::KeyUp:
        if (keysHeld_.erase(e.key) > 0) keysUp_.insert(e.key);
        break;
    }
  }
}

}  // namespace engine
