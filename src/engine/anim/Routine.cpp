#include "engine/anim/Routine.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // see the tween runner: float frame sums fall short

void SetWait(Routine::Handle h, RoutineWait kind, double seconds, std::function<bool()> pred) {
  RoutineEntry* e = h.promise().entry;
  if (!e) return;  // awaited outside a scheduled routine: nothing will resume it
  e->current = h;
  e->wait = kind;
  e->remaining = seconds;
  e->predicate = std::move(pred);
  e->waitFrame = e->runner ? e->runner->frame() : 0;
}
}  // namespace

// ------------------------------------------------------------------ Routine

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (h_) h_.destroy();
    h_ = other.h_;
    other.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) return p.continuation;  // back into the routine that awaited this one
  if (p.entry) p.entry->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  h_.promise().continuation = parent;
  h_.promise().entry = parent.promise().entry;
  return h_;  // start the child now; it runs until its first wait
}

void Routine::await_resume() {
  if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, RoutineWait::Frame, 0.0, nullptr); }
void Seconds::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, RoutineWait::ScaledSeconds, seconds, nullptr);
}
void SecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, RoutineWait::RealSeconds, seconds, nullptr);
}
void WaitUntil::await_suspend(Routine::Handle h) const { SetWait(h, RoutineWait::Until, 0.0, predicate); }
void WaitWhile::await_suspend(Routine::Handle h) const { SetWait(h, RoutineWait::While, 0.0, predicate); }

// ------------------------------------------------------------------ handles

bool RoutineHandle::IsRunning() const { return runner_ && runner_->IsRunning(id_); }

void RoutineHandle::Stop() {
  if (runner_) runner_->Stop(id_);
}

// ------------------------------------------------------------------ runner

RoutineRunner::~RoutineRunner() { StopEverything(); }

RoutineEntry* RoutineRunner::Find(uint64_t id) const {
  for (const auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

bool RoutineRunner::IsRunning(uint64_t id) const {
  const RoutineEntry* e = Find(id);
  return e && !e->done && !e->stopped;
}

int RoutineRunner::Count() const {
  int n = 0;
  for (const auto& e : entries_)
    if (!e->done && !e->stopped) ++n;
  return n;
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = ++nextId_;
  entry->owner = owner;
  entry->runner = this;
  entry->root = routine.Release();
  entry->root.promise().entry = entry.get();
  entry->current = entry->root;
  RoutineEntry& e = *entry;
  entries_.push_back(std::move(entry));
  const uint64_t id = e.id;
  Resume(e);  // up to the first wait
  return RoutineHandle(this, id);
}

void RoutineRunner::Resume(RoutineEntry& e) {
  ++depth_;
  e.running = true;
  e.wait = RoutineWait::None;
  e.current.resume();
  e.running = false;
  --depth_;
  if (e.done && e.root.promise().exception) {
    std::exception_ptr error = e.root.promise().exception;
    e.root.promise().exception = nullptr;
    e.stopped = true;
    if (depth_ == 0) Sweep();
    std::rethrow_exception(error);
  }
  if (depth_ == 0) Sweep();
}

void RoutineRunner::Stop(uint64_t id) {
  if (RoutineEntry* e = Find(id)) {
    e->stopped = true;
    if (depth_ == 0) Sweep();
  }
}

void RoutineRunner::StopAll(Component* owner) {
  if (!owner) return;
  bool any = false;
  for (auto& e : entries_)
    if (e->owner == owner && !e->stopped) {
      e->stopped = true;
      any = true;
    }
  if (any && depth_ == 0) Sweep();
}

void RoutineRunner::StopEverything() {
  for (auto& e : entries_) e->stopped = true;
  if (depth_ == 0) Sweep();
}

void RoutineRunner::Sweep() {
  // A frame is destroyed only when no routine is executing, and only once (entries own roots).
  std::vector<std::unique_ptr<RoutineEntry>> dead;
  auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return !(e->done || e->stopped) || e->running; });
  for (auto d = it; d != entries_.end(); ++d) dead.push_back(std::move(*d));
  entries_.erase(it, entries_.end());
  for (auto& e : dead) {
    if (e->root) e->root.destroy();
    e->root = {};
  }
}

void RoutineRunner::Advance(int frame, float scaledDelta, float unscaledDelta) {
  frame_ = frame;
  // Routines started during this pass are not in it; waits made in this frame start counting next.
  std::vector<uint64_t> ids;
  ids.reserve(entries_.size());
  for (const auto& e : entries_) ids.push_back(e->id);
  for (uint64_t id : ids) {
    RoutineEntry* e = Find(id);
    if (!e || e->done || e->stopped || e->running) continue;
    if (e->waitFrame >= frame) continue;
    bool ready = false;
    switch (e->wait) {
      case RoutineWait::None:
      case RoutineWait::Frame: ready = true; break;
      case RoutineWait::ScaledSeconds:
        e->remaining -= scaledDelta;
        ready = e->remaining <= kTimeEpsilon;
        break;
      case RoutineWait::RealSeconds:
        e->remaining -= unscaledDelta;
        ready = e->remaining <= kTimeEpsilon;
        break;
      case RoutineWait::Until: ready = e->predicate && e->predicate(); break;
      case RoutineWait::While: ready = !e->predicate || !e->predicate(); break;
    }
    if (ready) Resume(*e);
  }
}

}  // namespace engine
