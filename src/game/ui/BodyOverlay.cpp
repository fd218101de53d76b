// The organs' overlays: one CanvasBody per organ path, under the HUD's "BodyOverlay" layer, each
// following its organ on screen.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/BodyPath.h"
#include "game/ui/CanvasBody.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiPrefabs.h"
#include "game/ui/Widgets.h"

namespace game {

namespace ui {

CanvasBody& BuildCanvasBody(engine::Node& parent, BodyPath& path) {
  engine::Node& root = Place(parent, std::string("Canvas") + std::string(EnumName(path.type)), {0, 0, 320, 200});
  root.SetActive(false);  // wakes once its references are set
  CanvasBody& canvas = root.AddComponent<CanvasBody>();
  canvas.followTarget = &path.node();
  canvas.SetBodyType(path.type);

  // The level lock: a padlock badge and "Level 3/9".
  engine::Image& lock = Panel(root, "objLock", {0, 0, 300, 96}, color::Backdrop.WithAlpha(0.8f), 48.0f);
  Padlock(lock.node(), "padlock", {-105, 0, 64, 64}, color::Ice);
  // "Level 12/15" on one line inside the badge.
  canvas.txtLevelRequire = &Label(lock.node(), "txtLevelRequire", {34, 0, 228, 80}, "", 32.0f, color::Ice, true);
  canvas.txtLevelRequire->wrap = false;
  lock.node().SetActive(false);

  // Send to the dryer, with the organ's icon.
  canvas.btnAddToDry = &MakeButton(root, "btnAddToDry", {0, 0, 300, 110}, "", color::Ice, 40.0f);
  canvas.imgIconBodyType = &Icon(canvas.btnAddToDry->node(), "imgIconBodyType", {-100, 0, 80, 80}, nullptr);
  Label(canvas.btnAddToDry->node(), "label", {40, 0, 200, 90}, "DRY IT", 42.0f, color::Backdrop, true);
  canvas.btnAddToDry->node().SetActive(false);

  // Drying: pieces collected over pieces.
  engine::Image& progress = Panel(root, "objProgress", {0, 0, 300, 96}, color::Backdrop.WithAlpha(0.8f), 48.0f);
  Label(progress.node(), "steam", {-105, 0, 80, 80}, "\u2668", 50.0f, color::Ice, true);
  canvas.txtProgressDry = &Label(progress.node(), "txtProgressDry", {30, 0, 220, 80}, "0/0", 42.0f, color::Ice, true);
  canvas.objProgress = &progress.node();
  progress.node().SetActive(false);

  // Dried: unlock the path.
  canvas.btnUnlock = &MakeButton(root, "btnUnlock", {0, 0, 300, 110}, "UNLOCK", color::Green, 46.0f);
  canvas.btnUnlock->node().SetActive(false);

  // The filling bar of an owned path.
  canvas.progressBar = &MakeProgressBar(root, "progressBar", {0, 80, 220, 26}, color::Blood,
                                        color::Backdrop.WithAlpha(0.8f));
  canvas.progressBar->node().SetActive(false);
  canvas.objLock = &lock.node();
  root.SetActive(true);
  return canvas;
}

}  // namespace ui

void AttachBodyOverlays(engine::World& world, engine::Node& layer) {
  for (BodyPath* path : world.FindAll<BodyPath>(true)) {
    if (path->canvasBody != nullptr || path->type == BodyPathType::Heart || path->type == BodyPathType::None)
      continue;
    CanvasBody& canvas = ui::BuildCanvasBody(layer, *path);
    canvas.Bind(path->type, [path] { path->Unlock(); });
    path->canvasBody = &canvas;
  }
}

}  // namespace game
