#include "game/ui/SaveStatusNotice.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Widgets.h"

namespace game {

SaveStatusNotice& SaveStatusNotice::Create(engine::Node& canvas) {
  constexpr float kW = 1080.0f, kH = 1920.0f;
  engine::Node& root = ui::Place(canvas, "SaveStatusNotice", {0, 0, kW, kH});
  root.SetActive(false);  // wakes with its references in place
  engine::Canvas& layer = root.AddComponent<engine::Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = 900;
  SaveStatusNotice& notice = root.AddComponent<SaveStatusNotice>();
  engine::Image& strip = ui::Panel(root, "notice", {0, -kH / 2 + 150, kW - 60, 130},
                                   ui::color::BloodDark.WithAlpha(0.92f), 24.0f);
  ui::SetRaycastTarget(strip, false);  // a notice, not a wall: presses go through
  notice.txtNotice = &ui::Label(strip.node(), "txtNotice", {0, -22, kW - 120, 56}, kText, 40.0f, ui::color::Text, true);
  ui::Label(strip.node(), "txtDetail", {0, 30, kW - 120, 44}, kDetail, 28.0f, ui::color::Text);
  notice.objNotice = &strip.node();
  root.SetActive(true);
  return notice;
}

void SaveStatusNotice::Awake() { ui::SetActive(objNotice, false); }

void SaveStatusNotice::Update() {
  const bool failing = world().services().Store().Status() == engine::StoreStatus::NotSaving;
  if (failing == shown_) return;
  shown_ = failing;
  ui::SetActive(objNotice, failing);
}

}  // namespace game
