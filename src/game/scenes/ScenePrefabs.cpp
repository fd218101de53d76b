// Both scenes are drawn in code: shapes in world units around a point far from the body, so the
// body's camera never sees them and theirs never sees the body.
#include "game/scenes/ScenePrefabs.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/render/TextRenderer.h"
#include "engine/spatial/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/EndingManager.h"
#include "game/presentation/OpeningManager.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/OpeningScene.h"
#include "game/ui/Widgets.h"
#include "game/scenes/SceneParts.h"

namespace game {
namespace scenes {

namespace {

using engine::Color;
using engine::ShapePrimitive;

// Where each scene stands in the world.
constexpr glm::vec3 kOpeningOrigin{80.0f, 0.0f, 0.0f};
constexpr glm::vec3 kEndingOrigin{-80.0f, 0.0f, 0.0f};
// Above every mode camera, so the scene's camera is the one drawn while it plays.
constexpr float kSceneCameraDepth = 50.0f;

const Color kNight = Color::FromRGB(0x140A17);
const Color kBlood = Color::FromRGB(0xD7263D);
const Color kBloodDark = Color::FromRGB(0x8E1B2B);
const Color kWhite = Color::FromRGB(0xF4F1EE);
const Color kGold = Color::FromRGB(0xFFC94A);

using scene::Child;
using scene::Shapes;

// A heart drawn from two lobes and a point, centred on the origin, about 2 units wide.
std::vector<ShapePrimitive> HeartShapes(Color fill, Color shine) {
  std::vector<ShapePrimitive> s;
  s.push_back(ShapePrimitive::Circle({-0.48f, 0.28f}, 0.55f, fill));
  s.push_back(ShapePrimitive::Circle({0.48f, 0.28f}, 0.55f, fill));
  s.push_back(ShapePrimitive::Polygon({{-1.0f, 0.12f}, {1.0f, 0.12f}, {0.0f, -1.05f}}, fill));
  s.push_back(ShapePrimitive::Circle({-0.55f, 0.45f}, 0.16f, shine));
  return s;
}

engine::Camera& SceneCamera(engine::Node& root, const char* name, float size) {
  engine::Node& n = Child(root, name, {0.0f, 0.0f, -10.0f});
  engine::Camera& cam = n.AddComponent<engine::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = size;
  cam.depth = kSceneCameraDepth;
  return cam;
}

void Label3D(engine::Node& parent, const std::string& name, glm::vec3 at, const std::string& text, float size,
             Color color) {
  engine::Node& n = Child(parent, name, at);
  auto& t = n.AddComponent<engine::TextRenderer>();
  t.text = text;
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  t.sortingOrder = 20;
}

}  // namespace

void BuildOpeningScene(engine::World&, engine::Node& root) {
  root.localPosition = kOpeningOrigin;
  OpeningScene& scene = root.AddComponent<OpeningScene>();
  engine::Node& content = Child(root, "content", {0, 0, 0});
  scene.content = &content;

  // The room: a dark floor, the cone of a lamp, the case on the floor.
  engine::Node& room = Child(content, "room", {0, 0, 1});
  auto& back = Shapes(room, 0);
  back.shapes.push_back(ShapePrimitive::RoundedRect({0, 0}, {40, 60}, 0, kNight));
  back.shapes.push_back(ShapePrimitive::Polygon({{-0.6f, 7.0f}, {0.6f, 7.0f}, {3.6f, -2.6f}, {-3.6f, -2.6f}},
                                                Color(1.0f, 0.95f, 0.8f, 0.08f)));
  back.shapes.push_back(ShapePrimitive::RoundedRect({0, -3.1f}, {9.0f, 1.2f}, 0.5f, Color::FromRGB(0x24142A)));

  engine::Node& box = Child(content, "case", {0, -1.6f, 0});
  auto& body = Shapes(box, 5);
  body.shapes.push_back(ShapePrimitive::RoundedRect({0, 0}, {3.4f, 2.2f}, 0.25f, kWhite));
  body.shapes.push_back(ShapePrimitive::RoundedRect({0, 0}, {0.9f, 0.3f}, 0.05f, kBlood));
  body.shapes.push_back(ShapePrimitive::RoundedRect({0, 0}, {0.3f, 0.9f}, 0.05f, kBlood));
  body.shapes.push_back(ShapePrimitive::RoundedRect({0, -1.1f}, {3.4f, 0.18f}, 0.05f, Color::FromRGB(0xB8B2AE)));
  // The lid hinges at the case's back edge.
  engine::Node& hinge = Child(box, "lidHinge", {-1.7f, 1.1f, -0.1f});
  engine::Node& lid = Child(hinge, "lid", {1.7f, 0.2f, 0});
  auto& lidShape = Shapes(lid, 7);
  lidShape.shapes.push_back(ShapePrimitive::RoundedRect({0, 0}, {3.6f, 0.45f}, 0.2f, Color::FromRGB(0xDDD8D3)));
  lidShape.shapes.push_back(ShapePrimitive::RoundedRect({0, 0.3f}, {1.0f, 0.2f}, 0.08f, Color::FromRGB(0x6B5A6E)));

  // The heart waits inside the case, small and grey, until the lid opens.
  engine::Node& heart = Child(box, "heart", {0, 0.2f, -0.05f});
  heart.localScale = glm::vec3(0.0f);
  auto& heartShape = Shapes(heart, 6);
  heartShape.shapes = HeartShapes(kBlood, Color(1, 1, 1, 0.45f));
  engine::Node& glow = Child(heart, "glow", {0, 0, 0.05f});
  Shapes(glow, 4).shapes.push_back(ShapePrimitive::Circle({0, 0}, 1.7f, kBlood.WithAlpha(0.18f)));

  Label3D(content, "title", {0, 4.3f, 0}, "HEARTFLOW", 0.8f, kBlood);
  Label3D(content, "subtitle", {0, 3.55f, 0}, "a heart is on its way...", 0.36f, Color::FromRGB(0xBFA8B8));

  // The case opens: the lid swings up, the heart rises, glows and starts to beat.
  auto& caseAnim = box.AddComponent<engine::Animator>();
  caseAnim.AddState("Open", engine::AnimClip::Of([](engine::Node& n) {
    auto& tw = n.world().tweens();
    engine::Node* hingeNode = n.Find("lidHinge");
    engine::Node* heartNode = n.Find("heart");
    engine::Sequence s = tw.NewSequence();
    if (hingeNode != nullptr) s.Append(tw.LocalRotate(*hingeNode, {0, 0, 105}, 0.6f).SetEase(engine::Ease::OutBack));
    if (heartNode != nullptr) {
      s.Append(tw.Scale(*heartNode, 1.0f, 0.8f).SetEase(engine::Ease::OutBack));
      s.Join(tw.LocalMoveY(*heartNode, 2.4f, 1.0f).SetEase(engine::Ease::OutQuad));
      for (int i = 0; i < 3; ++i) {
        s.Append(tw.Scale(*heartNode, 1.18f, 0.14f).SetEase(engine::Ease::OutQuad));
        s.Append(tw.Scale(*heartNode, 1.0f, 0.36f).SetEase(engine::Ease::InQuad));
      }
    }
    return engine::Tween(s);
  }));
  caseAnim.SetEnabled(false);
  scene.caseAnimator = &caseAnim;

  // Camera marks: a wide view of the room, then closer on the case.
  scene.camStartPoint = &Child(root, "camStartPoint", {0, 0.5f, -10.0f});
  scene.camTempPoint = &Child(root, "camTempPoint", {0, 0.2f, -10.0f});
  scene.camEndPoint = &Child(root, "camEndPoint", {0, 0.8f, -10.0f});
  engine::Camera& cam = SceneCamera(root, "openingCamera", 6.0f);
  scene.openingCamera = &cam;
  // The push-in on the heart at the end.
  auto& camAnim = cam.node().AddComponent<engine::Animator>();
  camAnim.AddState("Push", engine::AnimClip::Of([](engine::Node& n) {
    auto* c = n.GetComponent<engine::Camera>();
    auto& tw = n.world().tweens();
    engine::Sequence s = tw.NewSequence();
    if (c != nullptr)
      s.Append(tw.To([c] { return c->orthographicSize; }, [c](float v) { c->orthographicSize = v; }, 2.2f, 1.0f)
                   .SetEase(engine::Ease::InCubic)
                   .SetLink(n));
    s.Join(tw.LocalMoveY(n, 0.9f, 1.0f).SetEase(engine::Ease::InCubic));
    return engine::Tween(s);
  }));
  camAnim.SetEnabled(false);
  scene.camAnimator = &camAnim;
}

void BuildEndingScene(engine::World&, engine::Node& root) {
  EndingScene& scene = root.AddComponent<EndingScene>();
  // The scene's world stands apart; its canvas stays at the root, where the interface is laid out.
  engine::Node& place = Child(root, "place", kEndingOrigin);
  engine::Node& content = Child(place, "content", {0, 0, 0});
  scene.content = &content;

  engine::Node& stage = Child(content, "stage", {0, 0, 1});
  auto& back = Shapes(stage, 0);
  back.shapes.push_back(ShapePrimitive::RoundedRect({0, 0}, {40, 60}, 0, kNight));
  back.shapes.push_back(ShapePrimitive::Circle({0, 0.5f}, 4.2f, kGold.WithAlpha(0.10f)));
  back.shapes.push_back(ShapePrimitive::Circle({0, 0.5f}, 3.0f, kGold.WithAlpha(0.10f)));
  back.shapes.push_back(ShapePrimitive::RoundedRect({0, -3.6f}, {7.0f, 0.6f}, 0.3f, Color::FromRGB(0x43294B)));

  // The finished body: head, torso, arms and legs, with its heart glowing in the chest.
  engine::Node& human = Child(content, "human", {0, -0.4f, 0});
  const Color skin = Color::FromRGB(0xF2B8A0);
  auto& torso = Shapes(human, 5);
  torso.shapes.push_back(ShapePrimitive::Circle({0, 2.2f}, 0.65f, skin));
  torso.shapes.push_back(ShapePrimitive::RoundedRect({0, 0.5f}, {1.7f, 2.4f}, 0.6f, skin));
  torso.shapes.push_back(ShapePrimitive::RoundedRect({-0.45f, -1.7f}, {0.55f, 2.3f}, 0.27f, skin));
  torso.shapes.push_back(ShapePrimitive::RoundedRect({0.45f, -1.7f}, {0.55f, 2.3f}, 0.27f, skin));
  auto limb = [&](const char* name, float side) {
    engine::Node& shoulder = Child(human, name, {side * 0.8f, 1.45f, 0.02f});
    auto& arm = Shapes(shoulder, 4);
    arm.shapes.push_back(ShapePrimitive::RoundedRect({side * 0.25f, -0.9f}, {0.45f, 2.0f}, 0.22f, skin));
    shoulder.localEulerAngles = {0, 0, side * 12.0f};
  };
  limb("armLeft", -1.0f);
  limb("armRight", 1.0f);
  engine::Node& chestHeart = Child(human, "heart", {-0.25f, 1.0f, -0.05f});
  chestHeart.localScale = glm::vec3(0.32f);
  Shapes(chestHeart, 6).shapes = HeartShapes(kBlood, Color(1, 1, 1, 0.4f));

  auto& anim = human.AddComponent<engine::Animator>();
  anim.AddState("Stand", engine::AnimClip::Of(
                             [](engine::Node& n) {
                               auto& tw = n.world().tweens();
                               engine::Sequence s = tw.NewSequence();
                               if (engine::Node* h = n.Find("heart")) {
                                 s.Append(tw.Scale(*h, 0.4f, 0.15f));
                                 s.Append(tw.Scale(*h, 0.32f, 0.45f));
                               }
                               return engine::Tween(s);
                             },
                             0.6f, true));
  anim.AddState("Dance", engine::AnimClip::Of(
                             [](engine::Node& n) {
                               auto& tw = n.world().tweens();
                               engine::Sequence s = tw.NewSequence();
                               engine::Node* l = n.Find("armLeft");
                               engine::Node* r = n.Find("armRight");
                               s.Append(tw.LocalRotate(n, {0, 0, 8}, 0.25f).SetEase(engine::Ease::InOutSine));
                               if (l && r) {
                                 s.Join(tw.LocalRotate(*l, {0, 0, -150}, 0.25f));
                                 s.Join(tw.LocalRotate(*r, {0, 0, 40}, 0.25f));
                               }
                               s.Join(tw.LocalMoveY(n, 0.0f, 0.25f).SetEase(engine::Ease::OutQuad));
                               s.Append(tw.LocalRotate(n, {0, 0, -8}, 0.25f).SetEase(engine::Ease::InOutSine));
                               if (l && r) {
                                 s.Join(tw.LocalRotate(*l, {0, 0, -40}, 0.25f));
                                 s.Join(tw.LocalRotate(*r, {0, 0, 150}, 0.25f));
                               }
                               s.Join(tw.LocalMoveY(n, -0.4f, 0.25f).SetEase(engine::Ease::InQuad));
                               return engine::Tween(s);
                             },
                             0.5f, true));
  anim.AddTransition("Stand", "Dance", {engine::AnimCondition::Bool(EndingScene::kDanceParam, true)});
  anim.SetEnabled(false);
  scene.humanAnimator = &anim;

  scene.camStartPoint = &Child(place, "camStartPoint", {0, 0.5f, -10.0f});
  scene.camTempPoint = &Child(place, "camTempPoint", {0, 0.5f, -10.0f});
  scene.camEndPoint = &Child(place, "camEndPoint", {0, 0.5f, -10.0f});
  scene.endingCamera = &SceneCamera(place, "endingCamera", 6.0f);
  scene.endingCamera->node().localPosition = {0, 0.5f, -10.0f};

  // The light and the words sit on a canvas of the scene's own, above every panel.
  engine::Node& canvas = root.CreateChild("EndingCanvas");
  auto& layer = canvas.AddComponent<engine::Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = 500;
  engine::Text& title = ui::Label(canvas, "title", {0, -640, 1000, 140}, "BODY COMPLETE!", 88.0f, ui::color::Gold, true);
  (void)title;
  scene.txtChapter = &ui::Label(canvas, "txtChapter", {0, -520, 1000, 80}, "", 52.0f, ui::color::Text, true);
  ui::Label(canvas, "next", {0, 700, 1000, 70}, "A new body is waiting...", 44.0f, ui::color::TextDim, true);
  engine::Image& light = ui::Panel(canvas, "lightImg", {0, 0, 1080, 1920}, Color(1.0f, 0.97f, 0.9f, 1.0f), 0.0f);
  // It covers the screen for the whole scene: the ending cannot be skipped by a stray press.
  light.raycastTarget = true;
  scene.lightImg = &light;
}

}  // namespace scenes

void RegisterScenePrefabs() {
  engine::Prefabs::Register(OpeningManager::kPrefab, scenes::BuildOpeningScene);
  engine::Prefabs::Register(EndingManager::kPrefab, scenes::BuildEndingScene);
}

}  // namespace game
