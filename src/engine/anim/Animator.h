#pragma once
// A small state machine of animation clips, driven by named parameters.
//
//   auto& anim = node.AddComponent<Animator>();
//   anim.AddState("Idle", {});
//   anim.AddState("Shake", AnimClip::Of([](Node& n) {
//     auto& tw = n.world().tweens();
//     Sequence s = tw.NewSequence();
//     s.Append(tw.Scale(n, 1.15f, 0.1f)).Append(tw.Scale(n, 1.0f, 0.15f));
//     return Tween(s);
//   }));
//   anim.AddTransition("Idle", "Shake", {AnimCondition::Trigger("BloodTrigger")});
//   anim.AddTransition("Shake", "Idle", {}, /*atClipEnd=*/true);
//   anim.SetTrigger("BloodTrigger");
//
// The animator works in LateUpdate, after the game's Updates of the same frame: it advances the
// current clip, raises clip events, then takes the first transition whose conditions hold
// (any-state transitions first, then the current state's, in the order added). A transition
// consumes the triggers it tested. Entering a state builds its clip's tween on the node; leaving
// it early snaps that tween to its end pose (unless the clip says otherwise). Each time the
// animator is enabled it starts over in the default state; parameters keep their values.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimClip {
  // Builds the clip's motion on the animator's node; empty for a clip that only takes time.
  std::function<Tween(Node&)> build;
  // Seconds; negative takes the built tween's length (0 when there is none).
  float duration = -1.0f;
  bool loop = false;
  // Heard by OnEvent listeners when the clip reaches its end (each loop, for a looping clip).
  std::string endEvent;
  // Events at times within the clip.
  std::vector<std::pair<float, std::string>> events;
  // Leaving the state before the clip ends completes its tween (the rest pose); false leaves it
  // where it is.
  bool snapToEndOnExit = true;

  static AnimClip Of(std::function<Tween(Node&)> build, float duration = -1.0f, bool loop = false,
                     std::string endEvent = {}) {
    AnimClip c;
    c.build = std::move(build);
    c.duration = duration;
    c.loop = loop;
    c.endEvent = std::move(endEvent);
    return c;
  }
};

struct AnimCondition {
  enum class Kind { Trigger, BoolIs, FloatGreater, FloatLess, IntEquals, IntGreater, IntLess };
  Kind kind = Kind::Trigger;
  std::string parameter;
  float threshold = 0.0f;
  int intValue = 0;
  bool flag = true;

  static AnimCondition Trigger(std::string name) { return {Kind::Trigger, std::move(name)}; }
  static AnimCondition Bool(std::string name, bool value) {
    AnimCondition c{Kind::BoolIs, std::move(name)};
    c.flag = value;
    return c;
  }
  static AnimCondition FloatGreater(std::string name, float v) { return {Kind::FloatGreater, std::move(name), v}; }
  static AnimCondition FloatLess(std::string name, float v) { return {Kind::FloatLess, std::move(name), v}; }
  static AnimCondition IntEquals(std::string name, int v) { return {Kind::IntEquals, std::move(name), 0.0f, v}; }
  static AnimCondition IntGreater(std::string name, int v) { return {Kind::IntGreater, std::move(name), 0.0f, v}; }
  static AnimCondition IntLess(std::string name, int v) { return {Kind::IntLess, std::move(name), 0.0f, v}; }
};

class Animator : public Component {
 public:
  // --- authoring (the first state added is the default) ---
  void AddState(const std::string& name, AnimClip clip);
  void SetDefaultState(const std::string& name);
  // atClipEnd: the transition waits for the current clip to reach its end (for a looping clip,
  // the end of a loop). A transition with no conditions and no atClipEnd is taken at once.
  void AddTransition(const std::string& from, const std::string& to, std::vector<AnimCondition> conditions,
                     bool atClipEnd = false);
  // From whatever state is current (also to itself, so a trigger can restart a state).
  void AddAnyStateTransition(const std::string& to, std::vector<AnimCondition> conditions);
  bool HasState(const std::string& name) const { return states_.count(name) > 0; }

  // --- parameters ---
  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_[name] = false; }
  bool GetTrigger(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;

  // --- playback ---
  // Enters the state now, restarting its clip. An unknown name is logged and ignored.
  void Play(const std::string& state);
  const std::string& CurrentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  float StateTime() const { return stateTime_; }
  // Length of a state's clip in seconds (0 for an unknown state).
  float ClipLength(const std::string& state) const;

  // Listeners for clip events: one event name, or every event. Returns an id for removal.
  int OnEvent(const std::string& eventName, std::function<void()> action);
  int OnAnyEvent(std::function<void(const std::string&)> action);
  void RemoveEventListener(int id);

  float speed = 1.0f;
  bool unscaledTime = false;  // play on real time, ignoring the time scale

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct State {
    AnimClip clip;
  };
  struct Transition {
    std::string from;  // empty = any state
    std::string to;
    std::vector<AnimCondition> conditions;
    bool atClipEnd = false;
  };
  struct Listener {
    int id;
    std::string eventName;  // empty = all
    std::function<void(const std::string&)> action;
  };

  void Enter(const std::string& state);
  void LeaveCurrent();
  void Raise(const std::string& eventName);
  bool Holds(const Transition& t) const;
  void Consume(const Transition& t);
  float Length(const State& s) const;
  void Advance(float dt);

  std::map<std::string, State> states_;
  std::vector<Transition> transitions_;
  std::string defaultState_;
  std::string current_;
  Tween clipTween_;
  float stateTime_ = 0.0f;
  float clipLength_ = 0.0f;
  bool clipEnded_ = false;  // the non-looping clip reached its end (or a loop just ended)
  uint64_t entered_ = 0;    // counts state entries, so callbacks that switch state are noticed

  std::map<std::string, bool> triggers_, bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::vector<Listener> listeners_;
  int nextListenerId_ = 0;
};

}  // namespace engine
