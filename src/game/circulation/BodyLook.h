#pragma once
// How the body looks: organ, heart and ice shapes drawn in code, vein pieces, drops, holes, virus
// markers and the drawing trail, and the few visual parameters the rules drive (fill level,
// outline width, drop look). Rules never draw; they set these and the renderer reads them.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace game {

struct VeinPieceLook;
struct BloodMaterial;
class BodyPath;

namespace BodyLook {

// Sort orders, back to front.
inline constexpr int kOrderVein = 0;
inline constexpr int kOrderHole = 1;
inline constexpr int kOrderOrgan = 2;
inline constexpr int kOrderIce = 3;
inline constexpr int kOrderDrop = 4;
inline constexpr int kOrderMarker = 5;
inline constexpr int kOrderTrail = 6;

// The outline of an organ (or the heart) of `radius`, in local units, y up.
std::vector<glm::vec2> OrganOutline(BodyPathType type, float radius);

engine::Node& MakeVeinPiece(engine::World& world, engine::Node& parent, const VeinPieceLook& look);
void SetDropMaterial(engine::Node& drop, const BloodMaterial& material);

// The "_Fill" parameter of the node's visual.
void SetFill(engine::Node& node, float value);
float GetFill(const engine::Node& node);
engine::Tween AnimateFill(engine::Node& node, float to, float seconds);
void SetOutline(engine::Node& node, float width);

// The animator parameters of an organ: the "BloodTrigger" shake and the "OutlineShake" loop.
void FireShake(BodyPath& path);
void SetOutlineShake(BodyPath& path, bool on);
// Adds the animator with the shake and outline states to an organ or the heart.
void AddOrganAnimator(BodyPath& path);

void SetTrail(engine::Node& line, const std::vector<glm::vec3>& points);

}  // namespace BodyLook
}  // namespace game
