#pragma once
// The record of the two game-wide flags: whether the game has ever got through its start-up
// (the game-wide first run) and whether forced ads are switched off.
#include "game/save/SaveBase.h"

namespace game {

class ResourseSave : public SaveBase {
 public:
  static constexpr const char* kKey = "ResourseSave";

  bool firstGame = true;
  bool noAds = false;

  template <class V>
  void Visit(V& v) {
    SaveBase::Visit(v);
    v.Field("firstGame", firstGame, record::Any{});
    v.Field("noAds", noAds, record::Any{});
  }

  void LoadData() override;
  // The first start-up has finished.
  void PlayFirstGame();
  // No more interstitials or banner from now on.
  void GetNoAds();
};

}  // namespace game
