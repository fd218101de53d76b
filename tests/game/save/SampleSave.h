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
    v.Field("id", id, game::record::Range{0, 99, game::record::Fix::Drop});
    v.Field("weight", weight, game::record::Any{});
    v.Field("levels", levels, game::record::Each{game::record::Range{1, 3}});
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
    v.Field("flag", flag, game::record::Any{});
    v.Field("count", count, game::record::Range{-100, 100});
    v.Field("ratio", ratio, game::record::Any{});
    v.Field("precise", precise, game::record::Any{});
    v.Field("text", text, game::record::Any{});
    v.Field("colour", colour, game::record::Range{Colour::Red, Colour::Blue});
    v.Field("coin", coin, game::record::Any{});
    v.Field("slot", slot, game::record::Nested{});
    v.Field("slots", slots, game::record::Each{game::record::Nested{}, 4});
    v.Field("colours", colours, game::record::Each{game::record::Range{Colour::Red, Colour::Blue, game::record::Fix::Drop}});
    // Spelt out: Each{Each{...}} would deduce a copy of the inner rule.
    v.Field("grid", grid, game::record::Each<game::record::Each<game::record::Any>>{game::record::Each{game::record::Any{}}});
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
    SaveData();  // a repaired record is written at once
  }

  void Change() {
    IsMarkChangeData();
    SaveData();
  }
};

}  // namespace savetest
