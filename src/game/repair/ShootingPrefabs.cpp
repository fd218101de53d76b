// The shooting game's scene: a perspective camera looking down a blood vessel, the box of
// drifting viruses in front of it and the laser gun at the bottom of the view; and its panel,
// with the count of viruses left at the top and the laser's energy gauge at the bottom.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/spatial/Camera.h"
#include "engine/spatial/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/repair/MiniGamePrefabs.h"
#include "game/repair/MiniGameShootVirussManager.h"
#include "game/repair/PanelMiniGameShooting.h"
#include "game/repair/RepairArt.h"
#include "game/repair/RepairScene.h"
#include "game/repair/RepairSplash.h"
#include "game/repair/ShootMiniGame.h"
#include "game/repair/Viruss.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/Widgets.h"
#include "game/scenes/SceneParts.h"

namespace game {

namespace shooting {

namespace {

using engine::Color;

// Higher orders draw over lower ones. The beam uses three in a row, 20 for the glow, 21 for the
// core and 22 for the spark, so anything put between beam and gun must start at 23.
constexpr int kOrderBack = 0;
constexpr int kOrderVirus = 10;
constexpr int kOrderSplash = 12;
constexpr int kOrderBeam = 20;
constexpr int kOrderGun = 30;

// Where the gun stands in front of the camera: low in the view, so the beam rises into the box.
constexpr glm::vec3 kGunAt{0.0f, -0.72f, 2.4f};
constexpr glm::vec2 kGunSize{1.15f, 1.15f};

using scene::Child;
using scene::Picture;

// A virus wobbles while it drifts, shudders while stunned and pops when it dies.
engine::AnimClip WobbleClip() {
  // One pass takes 0.7 s, as each Join runs beside the Append before it. The pose is set outright
  // at the start because the clip also follows the shudder, which leaves the model squashed and
  // tilted.
  return engine::AnimClip::Of(
      [](engine::Node& n) {
        n.localScale = glm::vec3(1.0f);
        n.localEulerAngles = {0.0f, 0.0f, -6.0f};
        auto& tw = n.world().tweens();
        engine::Sequence s = tw.NewSequence();
        s.Append(tw.Scale(n, glm::vec3{1.08f, 0.93f, 1.0f}, 0.35f).SetEase(engine::Ease::InOutSine));
        s.Join(tw.LocalRotate(n, {0.0f, 0.0f, 6.0f}, 0.35f).SetEase(engine::Ease::InOutSine));
        s.Append(tw.Scale(n, glm::vec3{0.94f, 1.07f, 1.0f}, 0.35f).SetEase(engine::Ease::InOutSine));
        s.Join(tw.LocalRotate(n, {0.0f, 0.0f, -6.0f}, 0.35f).SetEase(engine::Ease::InOutSine));
        return engine::Tween(s);
      },
      -1.0f, true);
}

// A pass lasts 0.12 s. Only the scale is set at the start; the first swing turns from whatever
// angle the wobble had reached.
engine::AnimClip HurtClip() {
  return engine::AnimClip::Of(
      [](engine::Node& n) {
        n.localScale = glm::vec3{1.25f, 0.8f, 1.0f};
        auto& tw = n.world().tweens();
        engine::Sequence s = tw.NewSequence();
        s.Append(tw.LocalRotate(n, {0.0f, 0.0f, 18.0f}, 0.06f));
        s.Join(tw.Scale(n, glm::vec3{0.85f, 1.15f, 1.0f}, 0.06f));
        s.Append(tw.LocalRotate(n, {0.0f, 0.0f, -18.0f}, 0.06f));
        s.Join(tw.Scale(n, glm::vec3{1.1f, 0.9f, 1.0f}, 0.06f));
        return engine::Tween(s);
      },
      -1.0f, true);
}

// Swells for 0.12 s, then shrinks to nothing in 0.16 s, so the picture is gone after 0.28 s.
engine::AnimClip DeathClip() {
  return engine::AnimClip::Of([](engine::Node& n) {
    auto& tw = n.world().tweens();
    engine::Sequence s = tw.NewSequence();
    s.Append(tw.Scale(n, 1.45f, 0.12f).SetEase(engine::Ease::OutQuad));
    s.Append(tw.Scale(n, 0.0f, 0.16f).SetEase(engine::Ease::InBack));
    return engine::Tween(s);
  });
}

// Builds one virus of either kind, with its numbers taken from the shared layout. The root carries
// the collider and the Viruss component, while the picture and animator sit on a child, so
// wobbling and squashing never change the area the laser can hit.
Viruss& MakeVirus(engine::Node& parent, VirussType type) {
  const ShootingLayout& layout = RepairScene::Shared().shooting;
  const ShootVirusKind& kind = type == VirussType::Viruss1 ? layout.viruss1 : layout.viruss2;
  // The number is the child count before this virus is added: under a parent with three children
  // the new one ends in _3. Names can repeat once earlier children are removed, so they do not
  // identify a virus.
  const std::string name = std::string(type == VirussType::Viruss1 ? "Viruss1_" : "Viruss2_") +
                           std::to_string(parent.ChildCount());
  engine::Node& root = parent.CreateChild(name);
  // A little inside the picture's edge: a virus of size 2 gets a radius of 0.84 where half the
  // picture is 1.0.
  root.AddComponent<engine::SphereCollider>().radius = kind.size * 0.42f;
  engine::Node& model = Child(root, "model", {0, 0, 0});
  Picture(model, type == VirussType::Viruss1 ? kArtViruss1 : kArtViruss2, {kind.size, kind.size}, kOrderVirus);
  auto& anim = model.AddComponent<engine::Animator>();
  anim.AddState("Idle", WobbleClip());
  anim.AddState("Hurt", HurtClip());
  anim.AddState(Viruss::kDeathState, DeathClip());
  anim.SetDefaultState("Idle");
  // One bool drives both directions, so the shudder lasts as long as the parameter stays true.
  anim.AddTransition("Idle", "Hurt", {engine::AnimCondition::Bool(Viruss::kHurtParam, true)});
  anim.AddTransition("Hurt", "Idle", {engine::AnimCondition::Bool(Viruss::kHurtParam, false)});
  // Starts from any state, so a virus killed while stunned dies at once instead of going back to
  // Idle first.
  anim.AddAnyStateTransition(Viruss::kDeathState, {engine::AnimCondition::Trigger(Viruss::kDeathTrigger)});
  // Made inactive, so the virus wakes with its settings in place (health above 0 from the start).
  root.SetActive(false);
  Viruss& virus = root.AddComponent<Viruss>();
  virus.virussType = type;
  virus.anim = &anim;
  virus.HPSetting = kind.hp;
  virus.HP = kind.hp;
  virus.speed = kind.speed;
  virus.timeStunSetting = kind.timeStun;
  // Found by climbing from the given parent, which must therefore sit below the node holding the
  // manager, as enemyRoot does.
  virus.manager = parent.GetComponentInParent<MiniGameShootVirussManager>();
  root.SetActive(true);
  return virus;
}

// The manager's prefab fields take a function with only a parent argument, so each kind needs its
// own wrapper.
Viruss& MakeViruss1(engine::Node& parent) { return MakeVirus(parent, VirussType::Viruss1); }
Viruss& MakeViruss2(engine::Node& parent) { return MakeVirus(parent, VirussType::Viruss2); }

// Returned inactive: RepairSplash plays when it is enabled, and by then its shape and size are
// set. The picture is 1 by 1, so the scale of 2.2 is also its popped-out width.
engine::Node& MakeSplash(engine::Node& parent, const char* file) {
  engine::Node& n = parent.CreateChild("splash" + std::to_string(parent.ChildCount()));
  n.SetActive(false);
  RepairSplash& splash = n.AddComponent<RepairSplash>();
  splash.shape = &Picture(n, file, {1.0f, 1.0f}, kOrderSplash);
  splash.size = 2.2f;
  return n;
}

engine::Node& MakeGreenSplash(engine::Node& parent) { return MakeSplash(parent, kArtSplashGreen); }
engine::Node& MakePurpleSplash(engine::Node& parent) { return MakeSplash(parent, kArtSplashPurple); }

// Builds the gun switched off, so ShootMiniGame first wakes with its references in place, and
// hands the node to the manager as objGun.
void BuildGun(engine::Node& root, MiniGameShootVirussManager& manager, const ShootingLayout& layout) {
  engine::Node& gun = Child(root, "objGun", {0, 0, 0});
  gun.SetActive(false);
  // The aim node and the picture are siblings. The aim takes pitch and yaw for the ray, while the
  // picture only rolls and so keeps facing the camera.
  engine::Node& aim = Child(gun, "gunTrasform", kGunAt);
  // A child of the aim, so it turns with it. The ray is cast from the aim itself, but the visible
  // beam starts here, 0.05 further forward.
  engine::Node& muzzle = Child(aim, "pointStart", {0.0f, 0.0f, 0.05f});
  engine::Node& model = Child(gun, "gunModel", {kGunAt.x, kGunAt.y - 0.3f, kGunAt.z});
  Picture(model, kArtLaserGun, kGunSize, kOrderGun);

  // The beam's points are in the world; its node stands at the muzzle, in front of the camera,
  // as the renderer skips what stands behind it.
  engine::Node& beam = Child(gun, "beam", kGunAt);
  // Both lines hang under the beam node, so ShowBeam hides them with one call. The wide,
  // half-transparent glow draws under the thin core.
  engine::Node& glowNode = Child(beam, "glow", {0, 0, 0});
  auto& glow = glowNode.AddComponent<engine::LineRenderer>();
  glow.width = 0.32f;
  glow.color = Color::FromRGB(0xFF3B5C).WithAlpha(0.45f);
  glow.sortingOrder = kOrderBeam;
  engine::Node& coreNode = Child(beam, "core", {0, 0, 0});
  auto& core = coreNode.AddComponent<engine::LineRenderer>();
  core.width = 0.1f;
  core.color = Color::FromRGB(0xFFE3E8);
  core.sortingOrder = kOrderBeam + 1;

  // Kept outside the beam node, as its position is the beam's far end; ShowBeam switches it
  // separately. ShootMiniGame moves it before it reads it for the line.
  engine::Node& hit = Child(gun, "hitTransform", {0, 0, 10});
  auto& spark = hit.AddComponent<engine::CircleRenderer>();
  spark.radius = 0.35f;
  spark.color = Color::FromRGB(0xFFD0D8);
  spark.material.SetFloat(engine::material::kGlow, 1.0f);
  spark.sortingOrder = kOrderBeam + 2;

  ShootMiniGame& shoot = gun.AddComponent<ShootMiniGame>();
  shoot.gunTrasform = &aim;
  shoot.pointStart = &muzzle;
  shoot.hitTransform = &hit;
  shoot.line = &core;
  shoot.lineGlow = &glow;
  shoot.beam = &beam;
  shoot.model = &model;
  shoot.speedRotate = layout.speedRotate;
  shoot.limitXMin = layout.limitXMin;
  shoot.limitXMax = layout.limitXMax;
  shoot.limitYMin = layout.limitYMin;
  shoot.limitYMax = layout.limitYMax;
  shoot.depthRayCast = layout.depthRayCast;
  shoot.gunDamage = layout.gunDamage;
  shoot.timeReDamageSetting = layout.timeReDamageSetting;
  // Starts at the full wait, so the first virus the beam meets is damaged without delay.
  shoot.timeReDamage = layout.timeReDamageSetting;
  shoot.consumEnergySpeed = layout.consumEnergySpeed;
  shoot.manager = &manager;
  manager.objGun = &gun;
}

}  // namespace

// Builds the whole scene under one root and fills in the manager as the parts are made. The camera
// stands at the root's origin, so depths in the layout are distances from it. Camera and content
// are left inactive, and the manager holds pointers to both.
void BuildMiniGameShootViruss(engine::World&, engine::Node& root) {
  const ShootingLayout& layout = RepairScene::Shared().shooting;
  root.localPosition = layout.origin;
  // Added before the children because the gun needs a reference to it and viruses look for it
  // among their parents.
  MiniGameShootVirussManager& manager = root.AddComponent<MiniGameShootVirussManager>();

  engine::Node& camNode = Child(root, "ShootingCamera", {0, 0, 0});
  engine::Camera& cam = camNode.AddComponent<engine::Camera>();
  cam.orthographic = false;
  cam.fieldOfView = layout.fieldOfView;
  // Must stay well below the gun's depth of 2.4, or the gun would be clipped.
  cam.nearClipPlane = 0.3f;
  cam.farClipPlane = 200.0f;
  cam.backgroundColor = Color::FromRGB(0x2A0610);
  camNode.SetActive(false);
  manager.cameraMode = &cam;

  // The vessel: its far end behind the box, and a wall the beam stops on.
  engine::Node& content = Child(root, "ShootingContent", {0, 0, 0});
  // The back picture must fill the view at its depth. With boxMax.z at 24, backZ is 30, half the
  // height is 30 * 0.577 * 1.08 = 18.7, and the picture is about 37.4 high and 21.5 wide. The
  // constant fits a 60-degree field of view; a clearly wider one in the layout would show past the
  // edges.
  const float backZ = layout.boxMax.z + 6.0f;
  const float halfHeight = backZ * 0.5773503f * 1.08f;  // tan 30°, with a margin
  engine::Node& back = Child(content, "vessel", {0.0f, 0.0f, backZ});
  Picture(back, kArtVesselBack, {halfHeight * 2.0f * 1080.0f / 1920.0f * 1.02f, halfHeight * 2.0f}, kOrderBack);
  // Stands 3 behind the box and 3 in front of the back picture. It has no Viruss, so a hit on it
  // places the spark but damages nothing. The ray only meets it if depthRayCast reaches that far.
  engine::Node& wall = Child(content, "vesselWall", {0.0f, 0.0f, layout.boxMax.z + 3.0f});
  wall.AddComponent<engine::BoxCollider>().size = {80.0f, 80.0f, 0.2f};
  content.SetActive(false);
  manager.content = &content;

  manager.minX = layout.boxMin.x;
  manager.maxX = layout.boxMax.x;
  manager.minY = layout.boxMin.y;
  manager.maxY = layout.boxMax.y;
  manager.minZ = layout.boxMin.z;
  manager.maxZ = layout.boxMax.z;
  manager.enemyRoot = &Child(content, "enemyRoot", {0, 0, 0});
  manager.bloodRoot = &Child(content, "bloodRoot", {0, 0, 0});
  manager.objVirussPref = &MakeViruss1;
  manager.objViruss2Pref = &MakeViruss2;
  manager.bloodEffectPref = &MakeGreenSplash;
  manager.blood2EffectPref = &MakePurpleSplash;
  manager.vectorOffsetBloodViruss1 = layout.vectorOffsetBlood;
  manager.laserEnergySetting = layout.laserEnergySetting;
  // The gauge starts full.
  manager.laserEnergy = layout.laserEnergySetting;
  manager.laserEnergyAddSpeed = layout.laserEnergyAddSpeed;
  manager.timeRefillEnergy = layout.timeRefillEnergy;
  // The gun goes under content, so it can only be active while the content is.
  BuildGun(content, manager, layout);
}

// Lays out the panel on a 1080 by 1920 canvas with its origin in the middle and y running down.
// The top card is thus centred at -760 and spans -880 to -640; the bottom one is centred at 810
// and spans 720 to 900.
void BuildPanelMiniGameShooting(engine::World&, engine::Node& root) {
  using namespace ui;
  constexpr float kW = 1080.0f, kH = 1920.0f;
  StretchFull(root);
  const ShootingLayout& layout = RepairScene::Shared().shooting;

  engine::Image& top = Panel(root, "top", {0, -kH / 2 + 200, kW - 80, 240}, color::Backdrop.WithAlpha(0.78f), 44.0f);
  // A display only, so it is kept out of UI raycasts, as are the bottom card and the hint's back.
  top.raycastTarget = false;
  Label(top.node(), "title", {0, -60, kW - 160, 80}, "ZAP THE VIRUSES!", 64.0f, color::Gold, true);
  PictureIcon(top.node(), "virusIcon", {-150, 50, 110, 110}, kArtViruss1);
  engine::Text& count = Label(top.node(), "txtEnemyCount", {60, 50, 300, 110}, "5/5", 96.0f, color::Text, true);

  engine::Image& bottom = Panel(root, "bottom", {0, kH / 2 - 150, kW - 80, 180}, color::Backdrop.WithAlpha(0.78f), 44.0f);
  bottom.raycastTarget = false;
  Label(bottom.node(), "label", {-360, -40, 260, 60}, "LASER", 46.0f, color::TextDim, true);
  ProgressBar& gauge = MakeProgressBar(bottom.node(), "laserGunEngine", {90, -40, 640, 56}, color::Ice, color::Panel);
  // Full, the gauge is ice blue; it warms through gold to blood red as it runs out.
  gauge.changeColor = true;
  // The last two keys share a colour, so the gauge keeps it from full down to 0.7 and only then
  // starts to change.
  gauge.gradient.keys = {{0.0f, color::Blood}, {0.35f, color::Gold}, {0.7f, color::Ice}, {1.0f, color::Ice}};
  engine::Node& warning = Place(bottom.node(), "objWarning", {0, 40, kW - 160, 60});
  Label(warning, "text", {0, 0, kW - 160, 60}, "Recharging... let go to refill!", 42.0f, color::Blood, true);
  warning.SetActive(false);

  engine::Node& hint = Place(root, "objTutorial", {0, 120, 860, 150});
  Panel(hint, "back", {0, 0, 860, 150}, color::Shade, 40.0f).raycastTarget = false;
  Label(hint, "hand", {-340, 0, 130, 130}, "\u261D", 110.0f, color::Text, true);
  Label(hint, "text", {60, 0, 680, 70}, "Drag to aim, hold to fire", 46.0f, color::Text, true);
  hint.SetActive(false);

  engine::Node& win = MakeRepairWinCard(root);

  PanelMiniGameShooting& panel = root.AddComponent<PanelMiniGameShooting>();
  panel.txtEnemyCount = &count;
  panel.laserGunEngine = &gauge;
  panel.objWarning = &warning;
  panel.objTutorial = &hint;
  panel.objWin = &win;
  panel.timeRecallTutorialSetting = layout.timeRecallTutorial;
}

}  // namespace shooting

// Ties each prefab name to its builder, so it has to run before either is created by name. The
// panel's name is a literal here and must match the one used to open it.
void RegisterShootingPrefabs() {
  engine::Prefabs::Register(MiniGameShootVirussManager::kPrefab, shooting::BuildMiniGameShootViruss);
  engine::Prefabs::Register("UI/PanelMiniGameShootViruss", shooting::BuildPanelMiniGameShooting);
}

}  // namespace game
