#include "game/ui/CanvasBodyView.h"

namespace game {

CanvasBodyView ComputeCanvasBodyView(const CanvasBodyInputs& in) {
  CanvasBodyView view;
  view.showProgressBar = in.owned && in.currentFill < 1.0f;
  // A path without an unlock level (the brain) never shows a lock or buttons.
  if (in.levelRequire <= 0) return view;
  if (!in.isNextPath) return view;
  view.setIcon = true;
  if (in.playerLevel < in.levelRequire) {
    view.showLock = true;
    return view;
  }
  if (in.owned) return view;
  view.showUnlock = in.dried;
  view.showAddToDry = !in.dried && !in.drying;
  view.showProgress = in.drying && !in.dried;
  return view;
}

}  // namespace game
