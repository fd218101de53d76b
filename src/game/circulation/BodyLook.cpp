#include "game/circulation/BodyLook.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderers.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyPath.h"
#include "game/ui/GameArt.h"

namespace game::BodyLook {

namespace {

// How much narrower a vein is where it meets its organ than at the heart.
constexpr float kVeinTaper = 0.6f;
// A vessel's width at the heart, in piece radii: the pieces sit closer than their size, so the
// vessel is drawn wider than one piece to read as a tube.
constexpr float kVeinWidth = 4.4f;

engine::Renderer* VisualOf(const engine::Node& node) { return node.GetComponent<engine::Renderer>(); }

}  // namespace

OrganArt OrganPicture(BodyPathType type, float r) {
  // Sizes follow each picture's viewBox, so nothing is stretched out of shape.
  switch (type) {
    case BodyPathType::Heart: return {art::kHeart, {2.3f * r, 2.3f * r}};
    case BodyPathType::Brain: return {art::kBrain, {2.2f * r, 2.2f * r * 190.0f / 240.0f}};
    case BodyPathType::Lungs1: return {art::kLung, {2.1f * r * 160.0f / 220.0f, 2.1f * r}};
    case BodyPathType::Lungs2: return {art::kLung, {-2.1f * r * 160.0f / 220.0f, 2.1f * r}};
    case BodyPathType::Liver: return {art::kLiver, {2.3f * r, 2.3f * r * 170.0f / 260.0f}};
    case BodyPathType::Stomach: return {art::kStomach, {2.05f * r, 2.05f * r}};
    case BodyPathType::Kidney1: return {art::kKidney, {2.1f * r * 150.0f / 200.0f, 2.1f * r}};
    case BodyPathType::Kidney2: return {art::kKidney, {-2.1f * r * 150.0f / 200.0f, 2.1f * r}};
    default: return {};
  }
}

engine::Node& MakeVeinPiece(engine::World& world, engine::Node& parent, const VeinPieceLook&) {
  return world.CreateNode("VeinPiece", &parent);
}

void ShowVein(engine::TubeRenderer& tube, const std::vector<engine::Node*>& pieces, const VeinPieceLook& look,
              float scale, float laid) {
  tube.positions.clear();
  for (const engine::Node* piece : pieces) tube.positions.push_back(piece->localPosition);
  tube.useWorldSpace = false;
  tube.width = kVeinWidth * look.radius * scale;
  tube.endWidth = 1.0f + (kVeinTaper - 1.0f) * std::clamp(laid, 0.0f, 1.0f);
  tube.color = look.color;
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
