#pragma once
// The tween runner's internal record of one tween or sequence, and the playback that moves it
// to a time position. Not for game code: use the Tween, Sequence and TweenRunner of Tween.h.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine {

// Frame times summed in floating point fall a hair short of round numbers; a tween or delay
// that is this close to its end counts as there.
constexpr double kTweenTimeEpsilon = 1e-6;

struct TweenCore;

struct SeqItem {
  double at = 0.0;
  std::shared_ptr<TweenCore> tween;  // or a callback
  std::function<void()> callback;
  bool done = false;
};

struct TweenCore {
  TweenId id = 0;
  bool isSequence = false;
  double duration = 0.0;  // one loop
  double delay = 0.0;
  double delayLeft = 0.0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool relative = false;
  uint64_t linkId = 0;  // node id; 0 = unlinked
  std::function<void()> onComplete, onUpdate;

  // Value tweens: read the start value, then write the value for an eased progress.
  std::function<void()> capture;
  std::function<void(float eased, bool atEnd, bool atStart, int loop)> apply;

  // Sequences
  std::vector<SeqItem> items;
  double lastInsertAt = 0.0;

  double elapsed = 0.0;
  int lastLoop = 0;
  bool started = false;   // delay over and start value read
  bool paused = false;
  bool killed = false;
  bool completed = false;
  bool inSequence = false;

  bool Dead() const { return killed || completed; }
  double FullDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
  }
};

// Reads the start value once, when the tween starts.
void Capture(TweenCore& c);
// Moves a tween to `pos` seconds after its delay. True when the last loop has ended.
bool Goto(TweenCore& c, double pos);
// Puts a tween at the end of its last loop (the current loop's end for an endless one).
void GotoEnd(TweenCore& c);

}  // namespace engine
