#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/anim/TweenCore.h"
#include "engine/core/Node.h"

namespace engine {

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
}  // namespace engine
