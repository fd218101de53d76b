#include "engine/ui/UIParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIParticles::SetTarget(glm::vec2 screen) {
  targetPoint_ = screen;
  targetRect_ = nullptr;
}

void UIParticles::SetTarget(RectTransform* target) { targetRect_ = target; }

glm::vec2 UIParticles::Target() const {
  // A target on a node that is gone or hidden keeps its last known point.
  if (targetRect_ && !targetRect_->IsDestroying()) return targetRect_->ScreenCenter();
  return targetPoint_;
}

void UIParticles::Play(glm::vec2 from) {
  if (targetRect_) targetPoint_ = Target();
  particles_.clear();
  arrived_ = 0;
  spawned_ = std::max(0, count);
  for (int i = 0; i < spawned_; ++i) {
    float angle = rng_.Range(0.0f, 6.2831853f);
    float dist = burstRadius * std::sqrt(rng_.Value());
    glm::vec2 burst = from + dist * glm::vec2(std::cos(angle), std::sin(angle));
    particles_.push_back({i, from, burst, from, 0.0f, rng_.Range(0.0f, std::max(0.0f, stagger))});
  }
}

void UIParticles::Stop() {
  particles_.clear();
  spawned_ = 0;
}

std::vector<glm::vec2> UIParticles::Positions() const {
  std::vector<glm::vec2> out;
  for (const auto& p : particles_) out.push_back(p.position);
  return out;
}

void UIParticles::Update() {
  if (particles_.empty()) return;
  const float dt = unscaledTime ? world().time().unscaledDeltaTime : world().time().deltaTime;
  const glm::vec2 target = Target();
  if (targetRect_ && !targetRect_->IsDestroying()) targetPoint_ = target;
  std::vector<int> landed;
  for (auto& p : particles_) {
    p.age += dt;
    float burstT = burstTime > 0.0f ? std::min(1.0f, p.age / burstTime) : 1.0f;
    glm::vec2 burstAt = p.from + (p.burst - p.from) * EaseValue(Ease::OutQuad, burstT);
    float flyAge = p.age - burstTime - p.delay;
    if (flyAge <= 0.0f) {
      p.position = burstAt;
      continue;
    }
    float t = flyTime > 0.0f ? std::min(1.0f, flyAge / flyTime) : 1.0f;
    p.position = p.burst + (target - p.burst) * EaseValue(ease, t);
    if (t >= 1.0f) landed.push_back(p.index);
  }
  if (landed.empty()) return;
  std::erase_if(particles_, [&](const Particle& p) { return std::find(landed.begin(), landed.end(), p.index) != landed.end(); });
  // Callbacks last: they may replay or stop the effect.
  const int before = arrived_;
  arrived_ += int(landed.size());
  const bool allLanded = particles_.empty() && arrived_ >= spawned_;
  auto first = onFirstArrival;
  auto each = onParticleArrived;
  auto last = onLastArrival;
  if (before == 0 && first) first();
  if (each)
    for (int i : landed) each(i);
  if (allLanded && last) last();
}

void UIParticles::Emit(const UIDrawContext& ctx) const {
  if (particles_.empty() || color.a * ctx.tint.a <= 0.0f) return;
  DrawCommand cmd;
  cmd.kind = DrawKind::Mesh;
  cmd.nodeId = node().Id();
  cmd.color = Tinted(ctx, color);
  const float half = particleSize * 0.5f * ctx.PostScale();
  for (const auto& p : particles_) {
    glm::vec2 at = ctx.Post(p.position);
    if (!sprite) {
      ShapeBuilder::Fill(cmd, ShapeBuilder::CirclePath(at, half, ShapeBuilder::SegmentsFor(half)), cmd.color);
      continue;
    }
    for (const ShapePrimitive& s : sprite->shapes) {
      auto outline = ShapeRenderer::OutlineOf(s, particleSize);
      if (outline.empty()) continue;
      for (auto& q : outline) q = at + glm::vec2(q.x, -q.y) * (2.0f * half);  // unit box, y up, to pixels
      ShapeBuilder::Fill(cmd, outline, Tinted(ctx, {s.color.r * color.r, s.color.g * color.g, s.color.b * color.b, s.color.a * color.a}));
    }
  }
  if (!cmd.vertices.empty()) ctx.out->commands.push_back(std::move(cmd));
}

}  // namespace engine
