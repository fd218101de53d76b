#pragma once
// A record with one member of every kind the stored format holds; its LoadData restores them all.
#include <string>
#include <vector>

#include "game/foundation/BigNumber.h"
#include "game/save/SaveBase.h"

namespace savetest {

using game::BigNumber;
using game::SaveBase;

enum class Colour { Red = -1, Green = 0, Blue = 7 };

struct Slot {
  int id = 0;
  float weight = 0.5f;
  std::vector<int> levels;
  int scratch = 0;  // not declared, so never stored

  template <class V>
  void Visit(V& v) {
    v.Field("id", id);
    v.Field("weight", weight);
    v.Field("levels", levels);
  }
};

class SampleSave : public SaveBase {
 public:
  static constexpr const char* kKey = "SampleSave";

  bool flag = false;
  int count = 3;
  float ratio = 0.25f;
  double precise = 0;
  std::string text = "new";
  Colour colour = Colour::Green;
  BigNumber coin = BigNumber::FromParts(1.5, 3);
  Slot slot;
  std::vector<Slot> slots;
  std::vector<Colour> colours;
  std::vector<std::vector<int>> grid;
  int notStored = 9;
  int firstRuns = 0;

  template <class V>
  void Visit(V& v) {
    SaveBase::Visit(v);
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("ratio", ratio);
    v.Field("precise", precise);
    v.Field("text", text);
    v.Field("colour", colour);
    v.Field("coin", coin);
    v.Field("slot", slot);
    v.Field("slots", slots);
    v.Field("colours", colours);
    v.Field("grid", grid);
  }

  void LoadData() override {
    SetStringSave(kKey);
    SampleSave stored;
    if (!ReadStored(*this, stored)) {
      ++firstRuns;
      IsMarkChangeData();
      SaveData();
      return;
    }
    RestoreFields(*this, stored,
                  {"flag", "count", "ratio", "precise", "text", "colour", "coin", "slot", "slots",
                   "colours", "grid"});
  }

  void Change() {
    IsMarkChangeData();
    SaveData();
  }
};

}  // namespace savetest
