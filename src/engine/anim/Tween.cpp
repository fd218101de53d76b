#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/core/Fadable.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
// Frame times summed in floating point fall a hair short of round numbers; a tween or delay
// that is this close to its end counts as there.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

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

namespace {

void Capture(TweenCore& c) {
  if (c.started) return;
  c.started = true;
  if (c.capture) c.capture();
}

void ApplyPhase(TweenCore& c, int loop, double local, bool forward);

// Moves a tween to `pos` seconds (after its delay). True when the last loop has ended.
bool Goto(TweenCore& c, double pos) {
  const double d = c.duration;
  int loop = 0;
  double local = 1.0;
  bool finished = false;
  if (d <= 0.0) {
    loop = c.loops < 0 ? 0 : c.loops - 1;
    finished = c.loops >= 0;
  } else if (c.loops >= 0 && pos + kTimeEpsilon >= d * c.loops) {
    loop = c.loops - 1;
    finished = true;
  } else {
    loop = static_cast<int>(std::floor(pos / d));
    local = std::clamp((pos - loop * d) / d, 0.0, 1.0);
  }
  if (c.isSequence) {
    // A frame that crosses loop ends plays out each loop passed, so every loop's callbacks run.
    constexpr int kMaxCatchUp = 1000;
    for (int l = c.lastLoop, n = 0; l < loop && n < kMaxCatchUp && !c.killed; ++l, ++n) ApplyPhase(c, l, 1.0, true);
    if (c.killed) return finished;
  }
  ApplyPhase(c, loop, local, true);
  return finished;
}

void SequenceGoto(TweenCore& seq, double pos, bool backward) {
  // By index: callbacks may append to the sequence.
  for (size_t i = 0; i < seq.items.size(); ++i) {
    SeqItem& item = seq.items[i];
    if (item.tween) {
      TweenCore& child = *item.tween;
      if (child.killed) continue;
      const double start = item.at + child.delay;
      const double childPos = pos - start;
      if (childPos >= -kTimeEpsilon) {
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
    } else if (!backward && !item.done && pos + kTimeEpsilon >= item.at) {
      item.done = true;
      auto action = item.callback;
      if (action) action();
    }
    if (seq.killed) return;
  }
}

void ApplyPhase(TweenCore& c, int loop, double local, bool) {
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

void GotoEnd(TweenCore& c) {
  Capture(c);
  const int loop = c.loops < 0 ? std::max(c.lastLoop, 0) : c.loops - 1;
  ApplyPhase(c, loop, 1.0, true);
}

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

// ------------------------------------------------------------------ handles

TweenCore* Tween::Core() const { return runner_ ? runner_->Lookup(id_) : nullptr; }

bool Tween::IsActive() const { return Core() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenCore* c = Core();
  return c && !c->paused;
}

void Tween::Kill(bool complete) {
  if (TweenCore* c = Core()) {
    if (c->inSequence) {
      c->killed = true;  // the sequence skips it from now on
      return;
    }
    runner_->Finish(*c, complete);
  }
}

void Tween::Pause() {
  if (TweenCore* c = Core()) c->paused = true;
}

void Tween::Play() {
  if (TweenCore* c = Core()) c->paused = false;
}

float Tween::Duration(bool includeLoops) const {
  const TweenCore* c = Core();
  if (!c) return 0.0f;
  if (!includeLoops) return static_cast<float>(c->duration);
  return c->loops < 0 ? -1.0f : static_cast<float>(c->FullDuration());
}

float Tween::Elapsed() const {
  const TweenCore* c = Core();
  return c ? static_cast<float>(c->elapsed) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenCore* c = Core()) c->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenCore* c = Core()) {
    if (!c->started) {
      c->delay = std::max(0.0f, seconds);
      c->delayLeft = c->delay;
    }
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenCore* c = Core()) {
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (TweenCore* c = Core()) c->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenCore* c = Core()) c->relative = relative;
  return *this;
}

Tween& Tween::SetLink(const Node& node) {
  if (TweenCore* c = Core()) c->linkId = node.Id();
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  if (TweenCore* c = Core()) c->onComplete = std::move(action);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
  if (TweenCore* c = Core()) c->onUpdate = std::move(action);
  return *this;
}

// ------------------------------------------------------------------ sequences

Sequence& Sequence::Insert(float at, Tween tween) {
  TweenCore* seq = Core();
  if (!seq) return *this;
  auto it = runner_->byId_.find(tween.id_);
  if (tween.runner_ != runner_ || it == runner_->byId_.end() || it->second->Dead()) {
    Log::Warning("Sequence: the tween to add has already ended");
    return *this;
  }
  std::shared_ptr<TweenCore> child = it->second;
  if (child.get() == seq || child->inSequence || child->started) {
    Log::Warning("Sequence: a tween joins one sequence, before it starts, and never itself");
    return *this;
  }
  if (child->loops < 0) {
    Log::Warning("Sequence: an endless tween cannot be part of a sequence; it plays once");
    child->loops = 1;
  }
  child->inSequence = true;
  auto drop = [&child](std::vector<std::shared_ptr<TweenCore>>& v) {
    v.erase(std::remove(v.begin(), v.end(), child), v.end());
  };
  drop(runner_->pending_);
  drop(runner_->running_);
  const double pos = std::max(0.0f, at);
  seq->items.push_back({pos, child, nullptr, false});
  seq->lastInsertAt = pos;
  seq->duration = std::max(seq->duration, pos + child->delay + child->FullDuration());
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  TweenCore* seq = Core();
  return seq ? Insert(static_cast<float>(seq->duration), tween) : *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenCore* seq = Core();
  return seq ? Insert(static_cast<float>(seq->lastInsertAt), tween) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* seq = Core()) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenCore* seq = Core()) {
    const double s = std::max(0.0f, seconds);
    for (auto& item : seq->items) item.at += s;
    seq->lastInsertAt += s;
    seq->duration += s;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
  TweenCore* seq = Core();
  return seq ? InsertCallback(static_cast<float>(seq->duration), std::move(action)) : *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> action) {
  if (TweenCore* seq = Core()) {
    const double pos = std::max(0.0f, at);
    seq->items.push_back({pos, nullptr, std::move(action), false});
    seq->duration = std::max(seq->duration, pos);
  }
  return *this;
}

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
        if (core->delayLeft > kTimeEpsilon) continue;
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
  auto sweep = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
    std::vector<std::shared_ptr<TweenCore>> keep;
    keep.reserve(list.size());
    for (auto& core : list) {
      if (core->Dead()) forget(core);
      else keep.push_back(core);
    }
    list.swap(keep);
  };
  sweep(running_);
  sweep(pending_);
}

}  // namespace engine
