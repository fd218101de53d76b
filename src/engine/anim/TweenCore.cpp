#include "engine/anim/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void ApplyPhase(TweenCore& c, int loop, double local);
void SequenceGoto(TweenCore& seq, double pos, bool backward);
}  // namespace

void Capture(TweenCore& c) {
  if (c.started) return;
  c.started = true;
  if (c.capture) c.capture();
}

bool Goto(TweenCore& c, double pos) {
  const double d = c.duration;
  int loop = 0;
  double local = 1.0;
  bool finished = false;
  if (d <= 0.0) {
    loop = c.loops < 0 ? 0 : c.loops - 1;
    finished = c.loops >= 0;
  } else if (c.loops >= 0 && pos + kTweenTimeEpsilon >= d * c.loops) {
    loop = c.loops - 1;
    finished = true;
  } else {
    loop = static_cast<int>(std::floor(pos / d));
    local = std::clamp((pos - loop * d) / d, 0.0, 1.0);
  }
  if (c.isSequence) {
    // A frame that crosses loop ends plays out each loop passed, so every loop's callbacks run.
    constexpr int kMaxCatchUp = 1000;
    for (int l = c.lastLoop, n = 0; l < loop && n < kMaxCatchUp && !c.killed; ++l, ++n) ApplyPhase(c, l, 1.0);
    if (c.killed) return finished;
  }
  ApplyPhase(c, loop, local);
  return finished;
}

namespace {

void SequenceGoto(TweenCore& seq, double pos, bool backward) {
  // By index: callbacks may append to the sequence.
  for (size_t i = 0; i < seq.items.size(); ++i) {
    SeqItem& item = seq.items[i];
    if (item.tween) {
      TweenCore& child = *item.tween;
      if (child.killed) continue;
      const double start = item.at + child.delay;
      const double childPos = pos - start;
      if (childPos >= -kTweenTimeEpsilon) {
        Capture(child);
        const bool fin = Goto(child, std::max(0.0, childPos));
        if (child.onUpdate) child.onUpdate();
        if (fin && !item.done && !backward) {
          item.done = true;
          if (child.onComplete) {
            auto action = child.onComplete;
            action();
          }
        }
      } else if (child.started) {
        Goto(child, 0.0);  // rewound by a restart or a yoyo
      }
    } else if (!backward && !item.done && pos + kTweenTimeEpsilon >= item.at) {
      item.done = true;
      auto action = item.callback;
      if (action) action();
    }
    if (seq.killed) return;
  }
}

void ApplyPhase(TweenCore& c, int loop, double local) {
  const bool backward = c.loopType == LoopType::Yoyo && (loop % 2 == 1);
  const double t = backward ? 1.0 - local : local;
  const float eased = EaseValue(c.ease, static_cast<float>(t));
  if (c.isSequence) {
    if (loop != c.lastLoop) {
      for (auto& item : c.items) item.done = false;  // a new loop plays its callbacks again
    }
    c.lastLoop = loop;
    SequenceGoto(c, static_cast<double>(eased) * c.duration, backward);
  } else {
    c.lastLoop = loop;
    if (c.apply) c.apply(eased, t >= 1.0, t <= 0.0, c.loopType == LoopType::Incremental ? loop : 0);
  }
}

}  // namespace

void GotoEnd(TweenCore& c) {
  Capture(c);
  const int loop = c.loops < 0 ? std::max(c.lastLoop, 0) : c.loops - 1;
  ApplyPhase(c, loop, 1.0);
}

}  // namespace engine
