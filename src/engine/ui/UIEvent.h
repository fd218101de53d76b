#pragma once
// A list of parameterless actions, such as a button's onClick. Listeners added or removed while
// it is invoked take effect from the next invocation.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class UIEvent {
 public:
  // Returns an id for RemoveListener.
  int AddListener(std::function<void()> action) {
    listeners_.push_back({++nextId_, std::move(action)});
    return nextId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  void Invoke() const {
    auto snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (e.action) e.action();
  }

 private:
  struct Entry {
    int id;
    std::function<void()> action;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 0;
};

}  // namespace engine
