#pragma once
// What an organ's overlay shows for one state of the saves, decided apart from the scene so the
// rules can be checked case by case. An organ path, once the player has its level, goes:
// add to dryer -> drying (pieces collected over total) -> unlock -> owned (filling bar until full).

namespace game {

struct CanvasBodyInputs {
  bool owned = false;        // the circulation save has the path
  float currentFill = 0.0f;  // the last fill handed to the overlay
  int levelRequire = 0;      // the path's unlock level
  bool isNextPath = false;   // the path is the save's nextBodyPath
  int playerLevel = 1;
  bool dried = false;        // the organ dryer reports the organ dried
  bool drying = false;       // ... or drying
};

struct CanvasBodyView {
  bool showProgressBar = false;
  bool showLock = false;
  bool showUnlock = false;
  bool showAddToDry = false;
  bool showProgress = false;
  bool setIcon = false;  // the organ's icon is (re)drawn
};

CanvasBodyView ComputeCanvasBodyView(const CanvasBodyInputs& in);

}  // namespace game
