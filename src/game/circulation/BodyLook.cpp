#include "game/circulation/BodyLook.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderers.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyPath.h"

namespace game::BodyLook {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSteps = 48;

engine::Renderer* VisualOf(const engine::Node& node) { return node.GetComponent<engine::Renderer>(); }

// An ellipse with optional lobes: r(a) = 1 + bumps * cos(lobes * a).
std::vector<glm::vec2> Blob(float rx, float ry, int lobes, float bumps, float rotation = 0.0f) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < kSteps; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kSteps;
    const float k = 1.0f + bumps * std::cos(static_cast<float>(lobes) * a);
    const float x = rx * k * std::cos(a), y = ry * k * std::sin(a);
    pts.push_back({x * std::cos(rotation) - y * std::sin(rotation), x * std::sin(rotation) + y * std::cos(rotation)});
  }
  return pts;
}

}  // namespace

std::vector<glm::vec2> OrganOutline(BodyPathType type, float r) {
  switch (type) {
    case BodyPathType::Heart: {
      // The classic heart curve, scaled to fit the radius.
      std::vector<glm::vec2> pts;
      for (int i = 0; i < kSteps; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / kSteps;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({x * r / 16.0f, (y + 2.0f) * r / 16.0f});
      }
      return pts;
    }
    case BodyPathType::Brain: return Blob(r * 1.1f, r * 0.85f, 9, 0.05f);
    case BodyPathType::Lungs1: return Blob(r * 0.72f, r * 1.0f, 2, 0.06f, 0.15f);
    case BodyPathType::Lungs2: return Blob(r * 0.72f, r * 1.0f, 2, 0.06f, -0.15f);
    case BodyPathType::Liver: return Blob(r * 1.05f, r * 0.7f, 3, 0.08f, -0.2f);
    case BodyPathType::Stomach: return Blob(r * 0.9f, r * 0.75f, 2, 0.12f, 0.6f);
    case BodyPathType::Kidney1:
    case BodyPathType::Kidney2: return Blob(r * 0.7f, r * 0.95f, 2, 0.1f, type == BodyPathType::Kidney1 ? 0.3f : -0.3f);
    default: return Blob(r, r, 0, 0);
  }
}

engine::Node& MakeVeinPiece(engine::World& world, engine::Node& parent, const VeinPieceLook& look) {
  engine::Node& n = world.CreateNode("VeinPiece", &parent);
  auto& c = n.AddComponent<engine::CircleRenderer>();
  c.radius = look.radius;
  c.color = look.color;
  c.sortingOrder = kOrderVein;
  return n;
}

void SetDropMaterial(engine::Node& drop, const BloodMaterial& material) {
  if (auto* v = VisualOf(drop)) {
    v->color = material.color;
    v->material.SetFloat(engine::material::kGlow, material.glow);
    v->material.SetColor(engine::material::kGlowColor, material.color.WithAlpha(0.6f));
  }
}

void SetFill(engine::Node& node, float value) {
  if (auto* v = VisualOf(node)) v->material.SetFloat(engine::material::kFill, value);
}

float GetFill(const engine::Node& node) {
  const auto* v = VisualOf(node);
  return v ? v->material.GetFloat(engine::material::kFill, 0.0f) : 0.0f;
}

engine::Tween AnimateFill(engine::Node& node, float to, float seconds) {
  engine::Renderer* v = VisualOf(node);
  if (v == nullptr) return {};
  return node.world()
      .tweens()
      .To([v] { return v->material.GetFloat(engine::material::kFill, 0.0f); },
          [v](float x) { v->material.SetFloat(engine::material::kFill, x); }, to, seconds)
      .SetLink(node);
}

void SetOutline(engine::Node& node, float width) {
  if (auto* v = VisualOf(node)) v->material.SetFloat(engine::material::kOutlineWidth, width);
}

void FireShake(BodyPath& path) {
  if (path.anim) path.anim->SetTrigger("BloodTrigger");
}

void SetOutlineShake(BodyPath& path, bool on) {
  if (path.anim) path.anim->SetBool("OutlineShake", on);
}

void AddOrganAnimator(BodyPath& path) {
  engine::Node& node = path.node();
  auto& anim = node.AddComponent<engine::Animator>();
  const glm::vec3 rest = node.localScale;
  anim.AddState("Idle", {});
  anim.AddState("Shake", engine::AnimClip::Of([rest](engine::Node& n) {
                  auto& tw = n.world().tweens();
                  engine::Sequence s = tw.NewSequence();
                  s.Append(tw.Scale(n, rest * 1.12f, 0.08f)).Append(tw.Scale(n, rest, 0.17f));
                  return engine::Tween(s);
                }));
  BodyPath* owner = &path;
  anim.AddState("Outline", engine::AnimClip::Of(
                               [owner](engine::Node& n) {
                                 auto& tw = n.world().tweens();
                                 return tw
                                     .To([owner] { return owner->OutlineWidth(); },
                                         [owner](float w) { owner->ChangeOutlineOnMaterial(w); }, 7.0f, 0.45f)
                                     .SetLoops(2, engine::LoopType::Yoyo)
                                     .SetLink(n);
                               },
                               0.9f, true));
  anim.AddAnyStateTransition("Shake", {engine::AnimCondition::Trigger("BloodTrigger")});
  anim.AddTransition("Shake", "Outline", {engine::AnimCondition::Bool("OutlineShake", true)}, true);
  anim.AddTransition("Shake", "Idle", {}, true);
  anim.AddTransition("Idle", "Outline", {engine::AnimCondition::Bool("OutlineShake", true)});
  anim.AddTransition("Outline", "Idle", {engine::AnimCondition::Bool("OutlineShake", false)});
  path.anim = &anim;
}

void SetTrail(engine::Node& line, const std::vector<glm::vec3>& points) {
  if (auto* l = line.GetComponent<engine::LineRenderer>()) l->SetPositions(points);
}

}  // namespace game::BodyLook
