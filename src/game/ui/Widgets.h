#pragma once
// The game's look and its small building kit for panels: colours, fonts and helpers that make
// rounded panels, labels, pressable buttons, bars and icons on the canvas. Every panel of the
// game is laid out with these, so the look stays one look.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace engine {
struct Sprite;
class IFadable;
class Node;
class World;
class Button;
class Text;
class Image;
}  // namespace engine

namespace game {

struct Sprite;
class ProgressBar;

namespace ui {

// The palette: blood red on a deep plum night, gold for coin, ice blue for drying.
namespace color {
constexpr engine::Color Backdrop = engine::Color::FromRGB(0x1B0F1F);
constexpr engine::Color Panel = engine::Color::FromRGB(0x2D1B33);
constexpr engine::Color PanelLight = engine::Color::FromRGB(0x43294B);
constexpr engine::Color Blood = engine::Color::FromRGB(0xD7263D);
constexpr engine::Color BloodDark = engine::Color::FromRGB(0x8E1B2B);
constexpr engine::Color Gold = engine::Color::FromRGB(0xFFC94A);
constexpr engine::Color GoldDark = engine::Color::FromRGB(0xB9861C);
constexpr engine::Color Ice = engine::Color::FromRGB(0x7FD6F2);
constexpr engine::Color Green = engine::Color::FromRGB(0x4CC46A);
constexpr engine::Color Text = engine::Color::FromRGB(0xFFF4F0);
constexpr engine::Color TextDim = engine::Color::FromRGB(0xBFA8B8);
constexpr engine::Color Disabled = engine::Color::FromRGB(0x6B5A6E);
constexpr engine::Color Shade = engine::Color(0.0f, 0.0f, 0.0f, 0.55f);
}  // namespace color

// A rectangle on the canvas, in pixels of the 1080 x 1920 canvas: centre and size, relative to
// the parent's centre.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
};

// A child node placed at `box` inside `parent`.
engine::Node& Place(engine::Node& parent, const std::string& name, Box box);
// A filled rounded rectangle.
engine::Image& Panel(engine::Node& parent, const std::string& name, Box box, engine::Color fill,
                     float cornerRadius = 28.0f);
engine::Text& Label(engine::Node& parent, const std::string& name, Box box, const std::string& text,
                    float fontSize, engine::Color color = color::Text, bool bold = false);
// A pressable rounded button with a darker lip under it; the label is its first Text.
engine::Button& MakeButton(engine::Node& parent, const std::string& name, Box box,
                           const std::string& label, engine::Color fill, float fontSize = 44.0f);
// A circle drawn in code.
engine::Image& Dot(engine::Node& parent, const std::string& name, Box box, engine::Color fill);
// The organ's icon drawn in code; an empty node for a null sprite.
engine::Node& Icon(engine::Node& parent, const std::string& name, Box box, const Sprite* sprite);
void SetIcon(engine::Node& icon, const Sprite* sprite);
// The organ's icon as an engine picture; null for a null sprite.
std::shared_ptr<const engine::Sprite> IconSprite(const Sprite* sprite);
// The gold coin as an engine picture.
std::shared_ptr<const engine::Sprite> CoinSprite();

// A gold coin (a disc with a rim and a shine), centred in its node.
engine::Node& Coin(engine::Node& parent, const std::string& name, Box box);
// A padlock drawn in code.
// An image showing an SVG picture (a path under the assets root), tinted by `tint`; it takes no
// presses.
engine::Node& PictureIcon(engine::Node& parent, const std::string& name, Box box, const char* picture,
                          engine::Color tint = engine::Color::White());
engine::Node& Padlock(engine::Node& parent, const std::string& name, Box box, engine::Color color);
// A ring drawn in code (sparks, bursts).
engine::Node& Ring(engine::Node& parent, const std::string& name, Box box, engine::Color color, float thickness);
// A rectangular frame of `thickness` inside `box` (the warning's red edge).
engine::Node& Frame(engine::Node& parent, const std::string& name, Box box, engine::Color color, float thickness);
// A horizontal fill image (the experience bar).
engine::Image& FillBar(engine::Node& parent, const std::string& name, Box box, engine::Color fill);
// A bar at `box` with its dark track and its fill; hiding its node hides both.
ProgressBar& MakeProgressBar(engine::Node& parent, const std::string& name, Box box, engine::Color fill,
                             engine::Color track = color::Backdrop);
// An invisible button over `box` (a whole row that can be pressed).
engine::Button& MakeHitArea(engine::Node& parent, const std::string& name, Box box);
// The node's opacity group (made when missing); fades drive it.
engine::IFadable& Group(engine::Node& node);
// Lets presses through an image, or stops them there.
void SetRaycastTarget(engine::Image& image, bool blocks);
// Keeps a node placed with a Box where it is, but measured from its parent's top edge, so it
// moves with that edge (a top bar in a safe area that a notch pushes down).
void PinToTop(engine::Node& node, float parentHeight);
// The node fills its whole parent.
void StretchFull(engine::Node& node);
void AlignTopLeft(engine::Text& text);

// Canvas points (pixels of the 1080 x 1920 canvas, origin top left, y down).
void MoveToCanvasPoint(engine::Node& node, glm::vec2 canvasPoint);
glm::vec2 CanvasPointOf(const engine::Node& node);
// The local position under `parent` that sits at a canvas point.
glm::vec3 CanvasToLocal(const engine::Node& parent, glm::vec2 canvasPoint);
// A short punch of the node's scale (the coin counter when coins arrive).
void Punch(engine::World& world, engine::Node& node);

// Thin setters, so panels read as what they do.
void SetText(engine::Text* text, const std::string& value);
void SetColor(engine::Image* image, engine::Color color);
void SetFill(engine::Image* image, float amount);
void SetInteractable(engine::Button* button, bool interactable);
bool IsInteractable(const engine::Button* button);
void OnClick(engine::Button* button, std::function<void()> action);
void SetActive(engine::Node* node, bool active);

// The main canvas of the world: the node named "Canvas" at the top, made when missing.
engine::Node& FindOrCreateMainCanvas(engine::World& world);
// Canvas point of a world position seen through the current mode's camera.
glm::vec2 WorldToCanvas(engine::World& world, const glm::vec3& worldPoint);

}  // namespace ui
}  // namespace game
