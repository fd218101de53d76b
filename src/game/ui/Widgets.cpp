#include "game/ui/Widgets.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/spatial/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/presentation/CameraManager.h"
#include "game/ui/GameArt.h"
#include "game/ui/OrganIconArt.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/SpriteDataConfig.h"

namespace game::ui {

namespace {

engine::RectTransform& RectOf(engine::Node& node) {
  if (auto* rect = node.GetComponent<engine::RectTransform>()) return *rect;
  return node.AddComponent<engine::RectTransform>();
}

engine::SpritePtr MakeSprite(std::string name, std::vector<engine::ShapePrimitive> shapes) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = std::move(name);
  sprite->shapes = std::move(shapes);
  return sprite;
}

}  // namespace

engine::Node& Place(engine::Node& parent, const std::string& name, Box box) {
  engine::Node& node = parent.CreateChild(name);
  engine::RectTransform& rect = RectOf(node);
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {box.w, box.h};
  // Boxes are written y-down like the canvas; the layout runs y-up.
  rect.anchoredPosition = {box.x, -box.y};
  return node;
}

void StretchFull(engine::Node& node) { RectOf(node).Stretch(); }

void PinToTop(engine::Node& node, float parentHeight) {
  engine::RectTransform& rect = RectOf(node);
  rect.anchorMin.y = rect.anchorMax.y = 1.0f;
  rect.anchoredPosition.y -= parentHeight / 2;
}

engine::Image& Panel(engine::Node& parent, const std::string& name, Box box, engine::Color fill, float cornerRadius) {
  engine::Node& node = Place(parent, name, box);
  engine::Image& image = node.AddComponent<engine::Image>();
  image.color = fill;
  image.cornerRadius = cornerRadius;
  return image;
}

engine::Text& Label(engine::Node& parent, const std::string& name, Box box, const std::string& text, float fontSize,
                    engine::Color color, bool bold) {
  engine::Node& node = Place(parent, name, box);
  engine::Text& label = node.AddComponent<engine::Text>(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  return label;
}

void AlignTopLeft(engine::Text& text) {
  text.hAlign = engine::TextHAlign::Left;
  text.vAlign = engine::TextVAlign::Top;
}

engine::Button& MakeButton(engine::Node& parent, const std::string& name, Box box, const std::string& label,
                           engine::Color fill, float fontSize) {
  // A darker rim and a soft shine along the top make it read as something to press.
  const float corner = std::min(28.0f, box.h / 2);
  engine::Image& face = Panel(parent, name, box, fill, corner);
  face.outlineWidth = 6.0f;
  face.outlineColor = engine::Lerp(fill, engine::Color::Black(), 0.45f);
  engine::Image& shine = Panel(face.node(), "shine", {0, -box.h * 0.3f, box.w - 2 * corner, box.h * 0.22f},
                               engine::Color(1, 1, 1, 0.16f), box.h * 0.11f);
  shine.raycastTarget = false;
  engine::Button& button = face.node().AddComponent<engine::Button>();
  if (!label.empty())
    Label(face.node(), "label", {0, 0, box.w - 16, box.h - 8}, label, fontSize, color::Text, true);
  return button;
}

engine::Button& MakeHitArea(engine::Node& parent, const std::string& name, Box box) {
  engine::Image& area = Panel(parent, name, box, engine::Color::Clear(), 0.0f);
  engine::Button& button = area.node().AddComponent<engine::Button>();
  return button;
}

engine::Image& Dot(engine::Node& parent, const std::string& name, Box box, engine::Color fill) {
  return Panel(parent, name, box, fill, std::min(box.w, box.h) / 2);
}

engine::SpritePtr CoinSprite() {
  static const engine::SpritePtr coin = engine::PictureSprite(art::kIconCoin);
  return coin;
}

engine::SpritePtr IconSprite(const Sprite* sprite) {
  std::string picture = OrganIconPicture(sprite);
  if (picture.empty()) return nullptr;
  return engine::PictureSprite(std::move(picture));
}

engine::Node& Coin(engine::Node& parent, const std::string& name, Box box) {
  engine::Image& coin = Panel(parent, name, box, engine::Color::White(), 0.0f);
  coin.sprite = CoinSprite();
  coin.raycastTarget = false;
  return coin.node();
}

engine::Node& PictureIcon(engine::Node& parent, const std::string& name, Box box, const char* picture,
                          engine::Color tint) {
  engine::Image& icon = Panel(parent, name, box, tint, 0.0f);
  icon.sprite = engine::PictureSprite(picture);
  icon.raycastTarget = false;
  return icon.node();
}

engine::Node& Padlock(engine::Node& parent, const std::string& name, Box box, engine::Color c) {
  engine::Image& lock = Panel(parent, name, box, engine::Color::White(), 0.0f);
  // The picture is white; the image's colour tints it.
  static const engine::SpritePtr padlock = engine::PictureSprite(art::kIconPadlock);
  lock.sprite = padlock;
  lock.color = c;
  lock.raycastTarget = false;
  return lock.node();
}

engine::Node& Ring(engine::Node& parent, const std::string& name, Box box, engine::Color c, float thickness) {
  engine::Image& ring = Panel(parent, name, box, engine::Color::White(), 0.0f);
  const float t = thickness / std::max(1.0f, box.w);
  ring.sprite = MakeSprite("Ring", {engine::ShapePrimitive::Ring({0, 0}, 0.5f, t, 0, 360, c)});
  ring.raycastTarget = false;
  return ring.node();
}

engine::Node& Frame(engine::Node& parent, const std::string& name, Box box, engine::Color c, float thickness) {
  engine::Node& frame = Place(parent, name, box);
  const float w = box.w, h = box.h;
  const Box edges[4] = {{0, -h / 2 + thickness / 2, w, thickness},
                        {0, h / 2 - thickness / 2, w, thickness},
                        {-w / 2 + thickness / 2, 0, thickness, h},
                        {w / 2 - thickness / 2, 0, thickness, h}};
  for (int i = 0; i < 4; ++i) Panel(frame, "edge" + std::to_string(i), edges[i], c, 0.0f).raycastTarget = false;
  return frame;
}

engine::Image& FillBar(engine::Node& parent, const std::string& name, Box box, engine::Color fill) {
  engine::Image& bar = Panel(parent, name, box, fill, box.h / 2);
  bar.type = engine::ImageType::Filled;
  bar.fillMethod = engine::FillMethod::Horizontal;
  bar.fillAmount = 0.0f;
  bar.raycastTarget = false;
  return bar;
}

ProgressBar& MakeProgressBar(engine::Node& parent, const std::string& name, Box box, engine::Color fill,
                             engine::Color track) {
  engine::Image& back = Panel(parent, name, box, track, box.h / 2);
  back.raycastTarget = false;
  engine::Node& node = back.node();
  ProgressBar& bar = node.AddComponent<ProgressBar>();
  bar.isFillImage = true;
  bar.imgFill = &FillBar(node, "fill", {0, 0, box.w, box.h}, fill);
  bar.rectFillmax = node.GetComponent<engine::RectTransform>();
  bar.rectFill = bar.imgFill->node().GetComponent<engine::RectTransform>();
  return bar;
}

engine::IFadable& Group(engine::Node& node) {
  if (auto* group = node.GetComponent<engine::CanvasGroup>()) return *group;
  return node.AddComponent<engine::CanvasGroup>();
}

void SetRaycastTarget(engine::Image& image, bool blocks) { image.raycastTarget = blocks; }

engine::Node& Icon(engine::Node& parent, const std::string& name, Box box, const Sprite* sprite) {
  engine::Image& icon = Panel(parent, name, box, engine::Color::White(), 0.0f);
  icon.raycastTarget = false;
  SetIcon(icon.node(), sprite);
  return icon.node();
}

void SetIcon(engine::Node& iconNode, const Sprite* sprite) {
  engine::Image* icon = iconNode.GetComponent<engine::Image>();
  if (icon == nullptr) return;
  icon->sprite = IconSprite(sprite);
  // Without a picture the image draws nothing rather than a white square.
  icon->color = icon->sprite ? engine::Color::White() : engine::Color::Clear();
}

void SetText(engine::Text* text, const std::string& value) {
  if (text != nullptr) text->text = value;
}

void SetColor(engine::Image* image, engine::Color c) {
  if (image != nullptr) image->color = c;
}

void SetFill(engine::Image* image, float amount) {
  if (image != nullptr) image->fillAmount = amount;
}

void SetInteractable(engine::Button* button, bool interactable) {
  if (button != nullptr) button->interactable = interactable;
}

bool IsInteractable(const engine::Button* button) { return button != nullptr && button->interactable; }

void OnClick(engine::Button* button, std::function<void()> action) {
  if (button != nullptr) button->onClick.AddListener(std::move(action));
}

void SetActive(engine::Node* node, bool active) {
  if (node != nullptr) node->SetActive(active);
}

engine::Node& FindOrCreateMainCanvas(engine::World& world) {
  for (engine::Node* top : world.TopLevelNodes())
    if (top->name == "Canvas" && top->GetComponent<engine::Canvas>() != nullptr) return *top;
  engine::Node& canvas = world.CreateNode("Canvas");
  canvas.AddComponent<engine::Canvas>();
  return canvas;
}

glm::vec2 WorldToCanvas(engine::World& world, const glm::vec3& worldPoint) {
  engine::Camera* camera = nullptr;
  if (GameManager* gm = GameManager::Find(); gm != nullptr && gm->cameraManager != nullptr)
    camera = gm->cameraManager->GetMainCamera();
  if (camera == nullptr) camera = engine::Camera::Main(world);
  if (camera == nullptr) return {worldPoint.x, worldPoint.y};
  const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
  return {screen.x, screen.y};
}

void MoveToCanvasPoint(engine::Node& node, glm::vec2 canvasPoint) {
  if (auto* rect = node.GetComponent<engine::RectTransform>()) rect->SetScreenPosition(canvasPoint);
}

glm::vec2 CanvasPointOf(const engine::Node& node) {
  if (auto* rect = node.GetComponent<engine::RectTransform>()) return rect->ScreenCenter();
  return {0.0f, 0.0f};
}

glm::vec3 CanvasToLocal(const engine::Node& parent, glm::vec2 canvasPoint) {
  if (auto* rect = parent.GetComponent<engine::RectTransform>()) rect->UpdateLayout();
  return parent.InverseTransformPoint(engine::RectTransform::FromScreen(canvasPoint));
}

void Punch(engine::World& world, engine::Node& node) {
  engine::TweenRunner& tweens = world.tweens();
  engine::Node* n = &node;
  world.KillTweensOf(node);
  node.localScale = glm::vec3(1.0f);
  tweens.Scale(node, 1.18f, 0.08f).OnComplete([&tweens, n] { tweens.Scale(*n, 1.0f, 0.12f); });
}

}  // namespace game::ui
