#pragma once
// How the body looks: the organ, heart, ice and body pictures (SVG files, see game/ui/GameArt.h),
// veins drawn as vessels along their laid pieces, drops, holes, virus markers and the drawing
// trail, and the few visual parameters the rules drive (fill level, outline width, drop look).
// Rules never draw; they set these and the renderer reads them.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class Node;
class TubeRenderer;
class World;
}  // namespace engine

namespace game {

struct VeinPieceLook;
struct BloodMaterial;
class BodyPath;

namespace BodyLook {

// Sort orders, back to front.
inline constexpr int kOrderBody = -1;
inline constexpr int kOrderVein = 0;
inline constexpr int kOrderHole = 1;
inline constexpr int kOrderOrgan = 2;
inline constexpr int kOrderIce = 3;
inline constexpr int kOrderDrop = 4;
inline constexpr int kOrderMarker = 5;
inline constexpr int kOrderTrail = 6;

// The picture of an organ (or the heart) and its box in local units for an organ of `radius`
// (a negative width mirrors it: the right lung and kidney are the left ones turned over).
struct OrganArt {
  const char* picture = nullptr;
  glm::vec2 size{1.0f, 1.0f};
};
OrganArt OrganPicture(BodyPathType type, float radius);

// A piece laid along a vein's curve: it marks how far the vein has grown; the vessel drawn
// through the pieces (ShowVein) is what the player sees.
engine::Node& MakeVeinPiece(engine::World& world, engine::Node& parent, const VeinPieceLook& look);
// The vessel of a vein through its laid pieces (local to the vein's node), in the look's colour,
// a few of its radii wide times `scale`; `laid` is the share of the vein laid (0..1), which
// sets how far the taper towards the organ has gone.
void ShowVein(engine::TubeRenderer& tube, const std::vector<engine::Node*>& pieces, const VeinPieceLook& look,
              float scale, float laid);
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
