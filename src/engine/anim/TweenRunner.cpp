#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenCore.h"
#include "engine/core/Fadable.h"
#include "engine/core/Node.h"

namespace engine {

namespace {

// Value arithmetic for the tweened types.
template <class T> T Mix(const T& a, const T& b, float e) { return a + (b - a) * e; }
template <> Color Mix(const Color& a, const Color& b, float e) { return Lerp(a, b, e); }
template <class T> T Plus(const T& a, const T& b) { return a + b; }
template <> Color Plus(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <class T> T Steps(const T& start, const T& end, int loops) { return (end - start) * static_cast<float>(loops); }
template <> Color Steps(const Color& s, const Color& e, int n) {
  const float k = static_cast<float>(n);
  return {(e.r - s.r) * k, (e.g - s.g) * k, (e.b - s.b) * k, (e.a - s.a) * k};
}


}  // namespace

// ------------------------------------------------------------------ runner

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

TweenCore* TweenRunner::Lookup(TweenId id) const {
  auto it = byId_.find(id);
  if (it == byId_.end() || it->second->Dead()) return nullptr;
  return it->second.get();
}

Tween TweenRunner::Register(std::shared_ptr<TweenCore> core) {
  core->id = ++nextId_;
  byId_[core->id] = core;
  pending_.push_back(core);
  return Tween(this, core->id);
}

template <class T>
Tween TweenRunner::MakeValue(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
  struct State {
    std::function<T()> get;
    std::function<void(T)> set;
    T to, start, end;
  };
  auto st = std::make_shared<State>(State{std::move(get), std::move(set), to, to, to});
  auto core = std::make_shared<TweenCore>();
  core->duration = std::max(0.0f, duration);
  TweenCore* raw = core.get();  // the core owns these lambdas, so the pointer outlives them
  core->capture = [st, raw] {
    st->start = st->get();
    st->end = raw->relative ? Plus(st->start, st->to) : st->to;
  };
  core->apply = [st](float e, bool atEnd, bool atStart, int loop) {
    const T offset = Steps(st->start, st->end, loop);
    if (atEnd) st->set(loop ? Plus(st->end, offset) : st->end);
    else if (atStart) st->set(loop ? Plus(st->start, offset) : st->start);
    else st->set(Plus(Mix(st->start, st->end, e), offset));
  };
  return Register(std::move(core));
}

Tween TweenRunner::LocalMove(Node& node, glm::vec3 to, float duration) {
  Node* n = &node;
  return MakeValue<glm::vec3>([n] { return n->localPosition; }, [n](glm::vec3 v) { n->localPosition = v; }, to, duration)
      .SetLink(node);
}

Tween TweenRunner::LocalMoveX(Node& node, float to, float duration) {
  Node* n = &node;
  return MakeValue<float>([n] { return n->localPosition.x; }, [n](float v) { n->localPosition.x = v; }, to, duration)
      .SetLink(node);
}

Tween TweenRunner::LocalMoveY(Node& node, float to, float duration) {
  Node* n = &node;
  return MakeValue<float>([n] { return n->localPosition.y; }, [n](float v) { n->localPosition.y = v; }, to, duration)
      .SetLink(node);
}

Tween TweenRunner::Move(Node& node, glm::vec3 worldTo, float duration) {
  Node* n = &node;
  return MakeValue<glm::vec3>([n] { return n->Position(); }, [n](glm::vec3 v) { n->SetPosition(v); }, worldTo, duration)
      .SetLink(node);
}

Tween TweenRunner::LocalRotate(Node& node, glm::vec3 eulerTo, float duration) {
  Node* n = &node;
  return MakeValue<glm::vec3>([n] { return n->localEulerAngles; }, [n](glm::vec3 v) { n->localEulerAngles = v; },
                              eulerTo, duration)
      .SetLink(node);
}

Tween TweenRunner::Scale(Node& node, glm::vec3 to, float duration) {
  Node* n = &node;
  return MakeValue<glm::vec3>([n] { return n->localScale; }, [n](glm::vec3 v) { n->localScale = v; }, to, duration)
      .SetLink(node);
}

Tween TweenRunner::Scale(Node& node, float uniformTo, float duration) {
  return Scale(node, glm::vec3(uniformTo), duration);
}

Tween TweenRunner::Fade(IFadable& target, Node& link, float to, float duration) {
  IFadable* f = &target;
  return MakeValue<float>([f] { return f->GetOpacity(); }, [f](float v) { f->SetOpacity(v); }, to, duration)
      .SetLink(link);
}

Tween TweenRunner::Fade(Node& node, float to, float duration) {
  for (const auto& c : node.Components())
    if (auto* f = dynamic_cast<IFadable*>(c.get())) return Fade(*f, node, to, duration);
  Log::Warning("Fade: \"" + node.Path() + "\" has nothing that fades");
  return {};
}

Tween TweenRunner::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  return MakeValue<float>(std::move(get), std::move(set), to, duration);
}
Tween TweenRunner::To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to, float duration) {
  return MakeValue<glm::vec2>(std::move(get), std::move(set), to, duration);
}
Tween TweenRunner::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float duration) {
  return MakeValue<glm::vec3>(std::move(get), std::move(set), to, duration);
}
Tween TweenRunner::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
  return MakeValue<Color>(std::move(get), std::move(set), to, duration);
}

Tween TweenRunner::DelayedCall(float seconds, std::function<void()> action, bool unscaled) {
  auto core = std::make_shared<TweenCore>();
  core->ease = Ease::Linear;
  core->delay = core->delayLeft = std::max(0.0f, seconds);
  core->unscaled = unscaled;
  core->onComplete = std::move(action);
  return Register(std::move(core));
}

Sequence TweenRunner::NewSequence() {
  auto core = std::make_shared<TweenCore>();
  core->isSequence = true;
  core->ease = Ease::Linear;
  Tween t = Register(std::move(core));
  return Sequence(this, t.Id());
}

void TweenRunner::Finish(TweenCore& core, bool complete) {
  if (core.Dead()) return;
  if (complete) {
    GotoEnd(core);
    if (core.Dead()) return;  // its own callbacks ended it
  }
  core.killed = true;
  if (complete && core.onComplete) {
    auto action = core.onComplete;
    action();
  }
  if (!advancing_) Sweep();
}

int TweenRunner::KillTweensOf(const Node& node, bool complete) {
  if (node.Id() == 0) return 0;
  std::vector<std::shared_ptr<TweenCore>> hit;
  for (const auto& [id, core] : byId_)
    if (core->linkId == node.Id() && !core->Dead()) hit.push_back(core);
  std::sort(hit.begin(), hit.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  for (auto& core : hit) {
    if (core->inSequence) core->killed = true;
    else Finish(*core, complete);
  }
  return static_cast<int>(hit.size());
}

void TweenRunner::KillAll(bool complete) {
  std::vector<std::shared_ptr<TweenCore>> all;
  for (const auto& [id, core] : byId_)
    if (!core->inSequence && !core->Dead()) all.push_back(core);
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  for (auto& core : all) Finish(*core, complete);
  if (!advancing_) Sweep();
}

int TweenRunner::ActiveCount() const {
  int n = 0;
  for (const auto& [id, core] : byId_)
    if (!core->inSequence && !core->Dead()) ++n;
  return n;
}

void TweenRunner::BeginFrame() {
  for (auto& core : pending_)
    if (!core->Dead() && !core->inSequence) running_.push_back(core);
  pending_.clear();
}

void TweenRunner::Advance(float scaledDelta, float unscaledDelta) {
  // A callback that throws leaves the runner consistent: the flag drops and the next pass sweeps.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{advancing_};
  advancing_ = true;
  for (size_t i = 0; i < running_.size(); ++i) {
    std::shared_ptr<TweenCore> core = running_[i];  // keeps it alive through its callbacks
    if (core->Dead() || core->paused) continue;
    double dt = core->unscaled ? unscaledDelta : scaledDelta;
    if (!core->started) {
      if (core->delayLeft > 0.0) {
        core->delayLeft -= dt;
        if (core->delayLeft > kTweenTimeEpsilon) continue;
        dt = std::max(0.0, -core->delayLeft);  // the part of this frame past the delay
        core->delayLeft = 0.0;
      }
      Capture(*core);
    }
    core->elapsed += dt;
    const bool finished = Goto(*core, core->elapsed);
    if (core->Dead()) continue;
    if (core->onUpdate) core->onUpdate();
    if (finished && !core->Dead()) {
      core->completed = true;
      if (core->onComplete) {
        auto action = core->onComplete;
        action();
      }
    }
  }
  advancing_ = false;
  Sweep();
}

void TweenRunner::Sweep() {
  auto forget = [this](const std::shared_ptr<TweenCore>& core) {
    std::vector<TweenCore*> stack{core.get()};
    while (!stack.empty()) {
      TweenCore* c = stack.back();
      stack.pop_back();
      byId_.erase(c->id);
      for (auto& item : c->items)
        if (item.tween) stack.push_back(item.tween.get());
    }
  };
  // In place, and nothing to do in the usual frame where no tween ended.
  auto sweep = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
    auto dead = [](const std::shared_ptr<TweenCore>& core) { return core->Dead(); };
    auto first = std::find_if(list.begin(), list.end(), dead);
    if (first == list.end()) return;
    for (auto it = first; it != list.end(); ++it)
      if ((*it)->Dead()) forget(*it);
    list.erase(std::remove_if(first, list.end(), dead), list.end());
  };
  sweep(running_);
  sweep(pending_);
}

}  // namespace engine
