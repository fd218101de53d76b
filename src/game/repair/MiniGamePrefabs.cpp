#include "game/repair/MiniGamePrefabs.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/repair/RepairArt.h"
#include "game/ui/Widgets.h"

namespace game {

engine::Node& MakeRepairWinCard(engine::Node& root) {
  using namespace ui;
  engine::Node& win = Place(root, "objWin", {0, -120, 860, 420});
  Panel(win, "card", {0, 0, 860, 420}, color::Backdrop.WithAlpha(0.9f), 56.0f).raycastTarget = false;
  PictureIcon(win, "icon", {0, -80, 190, 190}, kArtRepairIcon);
  Label(win, "title", {0, 90, 800, 100}, "VEIN REPAIRED!", 84.0f, color::Gold, true);
  Label(win, "body", {0, 170, 800, 60}, "The blood can flow again.", 44.0f, color::Text);
  win.SetActive(false);
  return win;
}

void PopRepairWinCard(engine::Node& card) {
  constexpr float kPopSeconds = 0.35f;
  card.SetActive(true);
  card.localScale = glm::vec3(0.0f);
  card.world().tweens().Scale(card, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack).SetLink(card);
}

}  // namespace game
