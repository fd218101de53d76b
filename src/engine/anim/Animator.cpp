#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/World.h"

namespace engine {

void Animator::AddState(const std::string& name, AnimClip clip) {
  const bool isNew = states_.count(name) == 0;
  states_[name] = State{std::move(clip)};
  if (defaultState_.empty()) defaultState_ = name;
  // States are usually added right after AddComponent, when OnEnable has already run.
  if (isNew && current_.empty() && name == defaultState_ && IsActiveAndEnabled()) Enter(name);
}

void Animator::SetDefaultState(const std::string& name) {
  if (!states_.count(name)) {
    Log::Warning("Animator on \"" + node().Path() + "\": no state \"" + name + "\" to make default");
    return;
  }
  defaultState_ = name;
}

void Animator::AddTransition(const std::string& from, const std::string& to, std::vector<AnimCondition> conditions,
                             bool atClipEnd) {
  if (from.empty()) {
    Log::Warning("Animator on \"" + node().Path() + "\": a transition needs a source state; use AddAnyStateTransition");
    return;
  }
  transitions_.push_back({from, to, std::move(conditions), atClipEnd});
}

void Animator::AddAnyStateTransition(const std::string& to, std::vector<AnimCondition> conditions) {
  transitions_.push_back({std::string(), to, std::move(conditions), false});
}

bool Animator::GetTrigger(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::Play(const std::string& state) {
  if (!states_.count(state)) {
    Log::Warning("Animator on \"" + node().Path() + "\": no state \"" + state + "\" to play");
    return;
  }
  if (!IsActiveAndEnabled()) return;  // enabling starts over in the default state anyway
  Enter(state);
}

float Animator::ClipLength(const std::string& state) const {
  auto it = states_.find(state);
  if (it == states_.end()) return 0.0f;
  if (state == current_) return clipLength_;
  return std::max(0.0f, it->second.clip.duration);
}

int Animator::OnEvent(const std::string& eventName, std::function<void()> action) {
  listeners_.push_back({++nextListenerId_, eventName, [a = std::move(action)](const std::string&) { a(); }});
  return nextListenerId_;
}

int Animator::OnAnyEvent(std::function<void(const std::string&)> action) {
  listeners_.push_back({++nextListenerId_, std::string(), std::move(action)});
  return nextListenerId_;
}

void Animator::RemoveEventListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

void Animator::OnEnable() {
  if (!defaultState_.empty()) Enter(defaultState_);
}

void Animator::OnDisable() {
  LeaveCurrent();
  current_.clear();
}

void Animator::LeaveCurrent() {
  if (!clipTween_.IsActive()) return;
  auto it = states_.find(current_);
  const bool snap = it == states_.end() || it->second.clip.snapToEndOnExit;
  Tween t = clipTween_;
  clipTween_ = Tween();
  t.Kill(snap);
}

void Animator::Enter(const std::string& state) {
  LeaveCurrent();
  current_ = state;
  stateTime_ = 0.0f;
  clipEnded_ = false;
  ++entered_;
  const AnimClip& clip = states_.at(state).clip;
  if (clip.build) {
    clipTween_ = clip.build(node());
    if (unscaledTime) clipTween_.SetUpdate(true);
  }
  if (clip.duration >= 0.0f) clipLength_ = clip.duration;
  else clipLength_ = std::max(0.0f, clipTween_.Duration());
}

void Animator::Raise(const std::string& eventName) {
  if (eventName.empty()) return;
  // A copy: a listener may add or remove listeners.
  const std::vector<Listener> listeners = listeners_;
  for (const auto& l : listeners)
    if (l.eventName.empty() || l.eventName == eventName) l.action(eventName);
}

void Animator::Advance(float dt) {
  if (current_.empty()) return;
  const uint64_t generation = entered_;
  const State& st = states_.at(current_);
  const AnimClip& clip = st.clip;
  if (clip.loop) clipEnded_ = false;  // for a loop, "ended" means a loop ended this frame
  if (clipEnded_) return;

  float from = stateTime_;
  stateTime_ += dt * speed;
  auto raiseBetween = [&](float a, float b) {
    for (const auto& [at, name] : clip.events)
      if (at > a && at <= b) {
        Raise(name);
        if (entered_ != generation) return false;
      }
    return true;
  };

  if (clipLength_ <= 0.0f) {
    clipEnded_ = true;
    raiseBetween(-1.0f, 0.0f);
    if (entered_ == generation) Raise(clip.endEvent);
    return;
  }
  // At most a few loops per frame: a huge frame does not replay a short clip thousands of times.
  for (int guard = 0; stateTime_ >= clipLength_ && guard < 16; ++guard) {
    if (!raiseBetween(from, clipLength_)) return;
    clipEnded_ = true;
    Raise(clip.endEvent);
    if (entered_ != generation) return;
    if (!clip.loop) {
      stateTime_ = clipLength_;
      return;
    }
    stateTime_ -= clipLength_;
    from = -1.0f;  // events at the loop's start play again
    // Restart the motion for the next loop.
    if (clipTween_.IsActive()) clipTween_.Kill(true);
    if (clip.build) {
      clipTween_ = clip.build(node());
      if (unscaledTime) clipTween_.SetUpdate(true);
    }
  }
  if (stateTime_ >= clipLength_) stateTime_ = std::fmod(stateTime_, clipLength_);
  raiseBetween(from, stateTime_);
}

bool Animator::Holds(const Transition& t) const {
  if (t.atClipEnd && !clipEnded_) return false;
  for (const auto& c : t.conditions) {
    switch (c.kind) {
      case AnimCondition::Kind::Trigger:
        if (!GetTrigger(c.parameter)) return false;
        break;
      case AnimCondition::Kind::BoolIs:
        if (GetBool(c.parameter) != c.flag) return false;
        break;
      case AnimCondition::Kind::FloatGreater:
        if (!(GetFloat(c.parameter) > c.threshold)) return false;
        break;
      case AnimCondition::Kind::FloatLess:
        if (!(GetFloat(c.parameter) < c.threshold)) return false;
        break;
      case AnimCondition::Kind::IntEquals:
        if (GetInteger(c.parameter) != c.intValue) return false;
        break;
      case AnimCondition::Kind::IntGreater:
        if (!(GetInteger(c.parameter) > c.intValue)) return false;
        break;
      case AnimCondition::Kind::IntLess:
        if (!(GetInteger(c.parameter) < c.intValue)) return false;
        break;
    }
  }
  return true;
}

void Animator::Consume(const Transition& t) {
  for (const auto& c : t.conditions)
    if (c.kind == AnimCondition::Kind::Trigger) triggers_[c.parameter] = false;
}

void Animator::LateUpdate() {
  const Time& time = world().time();
  Advance(unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  if (current_.empty() || !IsActiveAndEnabled()) return;

  const Transition* chosen = nullptr;
  for (const auto& t : transitions_)
    if (t.from.empty() && Holds(t)) {
      chosen = &t;
      break;
    }
  if (!chosen)
    for (const auto& t : transitions_)
      if (t.from == current_ && Holds(t)) {
        chosen = &t;
        break;
      }
  if (!chosen) return;
  if (!states_.count(chosen->to)) {
    Log::Warning("Animator on \"" + node().Path() + "\": transition to unknown state \"" + chosen->to + "\"");
    Consume(*chosen);
    return;
  }
  const Transition taken = *chosen;  // Enter may run callbacks that add transitions
  Consume(taken);
  Enter(taken.to);
}

}  // namespace engine
