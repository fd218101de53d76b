#pragma once
// The HUD's messages share one line under the reservoir (the running-dry warning, the "opens
// soon" notices), so they take turns instead of drawing over each other: one shows at a time, a
// message asked for while another shows waits for its turn, asking again for the one showing
// keeps it up for its full time again, and one already waiting is not queued twice.
#include <deque>

namespace game {

class MessageTurns {
 public:
  static constexpr int kNone = -1;

  void Post(int id, float seconds);
  // Drops a message whether it shows or waits; the next one takes its turn.
  void Remove(int id);
  void Advance(float dt);
  // The message on screen, or kNone.
  int Showing() const { return queue_.empty() ? kNone : queue_.front().id; }

 private:
  struct Entry {
    int id;
    float seconds;
  };
  std::deque<Entry> queue_;  // the front one shows
};

}  // namespace game
