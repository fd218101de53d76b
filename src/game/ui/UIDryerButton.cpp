#include "game/ui/UIDryerButton.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dryer/OrganDryManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/Widgets.h"

namespace game {

UIDryerButton& UIDryerButton::Attach(engine::Node& button) {
  using namespace ui;
  if (UIDryerButton* existing = button.GetComponent<UIDryerButton>()) return *existing;
  UIDryerButton& marks = button.AddComponent<UIDryerButton>();
  // A warm glow behind the glyph while something heats.
  engine::Node& heating = Place(button, "heatingObj", {0, -18, 120, 120});
  Dot(heating, "glow", {0, 0, 120, 120}, engine::Color::FromRGB(0xFF8A3D).WithAlpha(0.55f)).raycastTarget = false;
  Dot(heating, "core", {0, 0, 70, 70}, engine::Color::FromRGB(0xFFC94A).WithAlpha(0.6f)).raycastTarget = false;
  heating.SetAsFirstSibling();
  marks.heatingObj = &heating;
  // The drying progress along the button's foot.
  engine::Node& bar = Place(button, "processBarObj", {0, 68, 128, 16});
  Panel(bar, "track", {0, 0, 128, 16}, color::Backdrop, 8.0f).raycastTarget = false;
  engine::Image& fill = FillBar(bar, "dryProcessImg", {0, 0, 120, 10}, engine::Color::FromRGB(0xFF8A3D));
  fill.raycastTarget = false;
  marks.processBarObj = &bar;
  marks.dryProcessImg = &fill;
  // A dried piece waits: a red badge with "!" at the top right.
  engine::Node& notify = Place(button, "notifyObj", {60, -62, 54, 54});
  Dot(notify, "dot", {0, 0, 54, 54}, color::Blood).raycastTarget = false;
  Label(notify, "mark", {0, 0, 54, 54}, "!", 40.0f, color::Text, true);
  marks.notifyObj = &notify;
  // A heater is free for the next piece: a green "+" at the top left.
  engine::Node& slot = Place(button, "hasSlotNotifyObj", {-60, -62, 54, 54});
  Dot(slot, "dot", {0, 0, 54, 54}, color::Green).raycastTarget = false;
  Label(slot, "mark", {0, -2, 54, 54}, "+", 44.0f, color::Text, true);
  marks.hasSlotNotifyObj = &slot;
  for (engine::Node* n : {marks.heatingObj, marks.processBarObj, marks.notifyObj, marks.hasSlotNotifyObj}) n->SetActive(false);
  return marks;
}

void UIDryerButton::Start() {
  world().DelayedCall(kInitSeconds, [this] { InitDone(); }).SetLink(node());
}

void UIDryerButton::Update() {
  if (inited) UpdateHeating();
}

void UIDryerButton::UpdateHeating() {
  GameManager* game = GameManager::Find();
  const OrganDryManager* dryer = game != nullptr ? game->organDryManager : nullptr;
  if (dryer == nullptr) return;
  const float process = dryer->GetDryProcess();
  ui::SetActive(processBarObj, process != 0.0f);
  if (process != 0.0f) ui::SetFill(dryProcessImg, process);
  ui::SetActive(notifyObj, dryer->IsHasDryedPiece());
  ui::SetActive(hasSlotNotifyObj, dryer->IsHasFreeDryer());
  ui::SetActive(heatingObj, dryer->IsHasDryingPiece());
}

}  // namespace game
