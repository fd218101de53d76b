#pragma once
// Tweens, sequences and delayed calls, run by the World's TweenRunner after Update each frame.
//
//   auto& tw = world.tweens();
//   tw.LocalMove(node, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Done(); });
//   tw.Scale(node, 1.2f, 0.05f).SetLoops(2, LoopType::Yoyo);
//   tw.To([this] { return fill; }, [this](float v) { fill = v; }, 1.0f, 2.0f).SetLink(node());
//   world.DelayedCall(0.5f, [this] { shaking = false; });
//   Sequence s = tw.NewSequence();
//   s.Append(tw.Scale(node, 0.75f, d)).Append(tw.Scale(node, 1.0f, d)).AppendCallback(...);
//
// A tween starts in the frame after it is made; its start value is read when it starts (after
// its delay), so a chained SetRelative/SetEase made right away always applies. At completion the
// value is exactly the end value. Tweens on a node are linked to it and die with it; a tween
// made with To/DelayedCall should SetLink to the node whose members its lambdas touch. The
// handles are cheap values; using one after its tween ended does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Color.h"

namespace engine {

class Node;
class IFadable;
class TweenRunner;
struct TweenCore;

using TweenId = uint64_t;

enum class LoopType {
  Restart,      // every loop runs start -> end
  Yoyo,         // odd loops run back end -> start
  Incremental,  // each loop continues from where the previous ended
};

class Tween {
 public:
  Tween() = default;

  // Not yet completed or killed (a tween waiting on its delay or paused is active).
  bool IsActive() const;
  bool IsPlaying() const;  // active and not paused
  // Stops it; with complete it first jumps to the end (end values, pending sequence callbacks)
  // and runs OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  // Seconds of one loop / of all loops (negative when infinite), excluding the delay.
  float Duration(bool includeLoops = true) const;
  // Seconds played so far, excluding the delay.
  float Elapsed() const;
  TweenId Id() const { return id_; }

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops = -1 repeats forever; 1 (default) plays once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true runs on real time: it ignores the time scale.
  Tween& SetUpdate(bool unscaled);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Dies when this node is destroyed or KillTweensOf(node) runs.
  Tween& SetLink(const Node& node);
  Tween& OnComplete(std::function<void()> action);
  Tween& OnUpdate(std::function<void()> action);

 protected:
  friend class TweenRunner;
  friend class Sequence;
  Tween(TweenRunner* runner, TweenId id) : runner_(runner), id_(id) {}
  TweenCore* Core() const;

  TweenRunner* runner_ = nullptr;
  TweenId id_ = 0;
};

// A timeline of tweens, intervals and callbacks, itself a tween. Tweens added to it no longer
// run on their own; their delays shift their place on the timeline.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(Tween tween);              // after everything so far
  Sequence& Join(Tween tween);                // alongside the last appended or inserted item
  Sequence& Insert(float at, Tween tween);    // at a time position
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> action);
  Sequence& InsertCallback(float at, std::function<void()> action);

  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetDelay(float s) { Tween::SetDelay(s); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
  Sequence& SetLink(const Node& node) { Tween::SetLink(node); return *this; }
  Sequence& OnComplete(std::function<void()> a) { Tween::OnComplete(std::move(a)); return *this; }
  Sequence& OnUpdate(std::function<void()> a) { Tween::OnUpdate(std::move(a)); return *this; }

 private:
  friend class TweenRunner;
  Sequence(TweenRunner* runner, TweenId id) : Tween(runner, id) {}
};

class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // --- node transforms (linked to the node) ---
  Tween LocalMove(Node& node, glm::vec3 to, float duration);
  Tween LocalMoveX(Node& node, float to, float duration);
  Tween LocalMoveY(Node& node, float to, float duration);
  Tween Move(Node& node, glm::vec3 worldTo, float duration);
  Tween LocalRotate(Node& node, glm::vec3 eulerTo, float duration);  // degrees, no wrapping
  Tween Scale(Node& node, glm::vec3 to, float duration);
  Tween Scale(Node& node, float uniformTo, float duration);

  // --- opacity (linked to the node) ---
  Tween Fade(IFadable& target, Node& link, float to, float duration);
  // Fades the first IFadable component of the node; an inert handle (and a warning) if none.
  Tween Fade(Node& node, float to, float duration);

  // --- any value through a getter and a setter (unlinked unless SetLink) ---
  Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  Tween To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to, float duration);
  Tween To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float duration);
  Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);

  // Runs action once after `seconds` (scaled time, or real time with unscaled). Ease is linear.
  Tween DelayedCall(float seconds, std::function<void()> action, bool unscaled = false);
  Sequence NewSequence();

  // Kills every tween linked to the node (and sequence items linked to it); returns how many.
  int KillTweensOf(const Node& node, bool complete = false);
  void KillAll(bool complete = false);
  int ActiveCount() const;

  // --- driven by the World ---
  // Tweens made since the previous call join the running set.
  void BeginFrame();
  void Advance(float scaledDelta, float unscaledDelta);

 private:
  friend class Tween;
  friend class Sequence;

  template <class T>
  Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T to, float duration);
  Tween Register(std::shared_ptr<TweenCore> core);
  TweenCore* Lookup(TweenId id) const;
  void Finish(TweenCore& core, bool complete);
  void Sweep();

  std::unordered_map<TweenId, std::shared_ptr<TweenCore>> byId_;  // every live tween, items too
  std::vector<std::shared_ptr<TweenCore>> running_;
  std::vector<std::shared_ptr<TweenCore>> pending_;
  TweenId nextId_ = 0;
  bool advancing_ = false;
};

}  // namespace engine
