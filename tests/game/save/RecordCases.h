#pragma once
// The game's records for table and fuzz tests: a sound stored text of each, a load of a text
// as a start would do it, and the check of a text against the record's declaration.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "game/circulation/BodyDataSave.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/save/ProfileManager.h"
#include "game/save/ResourseSave.h"
#include "game/save/SettingDataSave.h"
#include "game/tutorial/TutorialSave.h"

namespace savetest {

struct RecordKind {
  std::string key;
  std::string soundText;
  // Stores `text` under the key, loads a record from it and returns the record's stored form.
  std::function<std::string(CountingStore&, FixedClock&, const std::string&)> load;
  // What a load of `text` would not take as stored (needs a World for the assets).
  std::function<game::record::LoadReport(const std::string&)> check;
};

// The assets of the running profile, for the bounds that come from them.
inline game::record::Assets ProfileAssets() {
  const game::DataConfig& config = game::ProfileManager::Instance().dataConfig;
  game::record::Assets assets;
  assets.upgrades = &config.upgradeDataConfig;
  assets.organs = &config.organDataConfig;
  assets.tutorials = &config.tutorialDataConfig;
  return assets;
}

template <class R>
RecordKind MakeKind(std::string soundText) {
  RecordKind kind;
  kind.key = R::kKey;
  kind.soundText = std::move(soundText);
  kind.load = [](CountingStore& store, FixedClock& clock, const std::string& text) {
    store.SetString(R::kKey, text);
    R record;
    record.SetStore(&store, &clock);
    record.LoadData();
    return game::SaveBase::ToJson(record);
  };
  kind.check = [](const std::string& text) { return game::SaveBase::CheckText<R>(text, ProfileAssets()); };
  return kind;
}

inline const std::vector<RecordKind>& Kinds() {
  static const std::vector<RecordKind> kinds = {
      MakeKind<game::BodyDataSave>(
          R"({"IsChangeData":false,"vensSaves":[{"bodyType":1,"level":[1,2,3]},{"bodyType":3,"level":[1]}],)"
          R"("bloodCountForBodyPath":[{"bodyType":1,"currentBlood":12.5}],"currentVeinNeedFixIDs":[3],)"
          R"("chapter":2,"currentLevel":7,"currentExp":3,"currentMaxExp":20,"bloodCount":30,)"
          R"("profitAmount":2.5,"bloodCoin":{"value":12.5,"exp":3},"levelBloodSave":2,"levelVeinSave":4,)"
          R"("levelMergeSave":1,"levelProfitSave":2,"countBodyDone":1,"onAddVein":false,)"
          R"("canAddVeinFix":false,"isComplete":false,"showTutorialFixVein":false,"inComex2":false,)"
          R"("inComex4":false,"onNoVirus":false,"countAdsWatchedToUpgrade":0,"currentTimeToRewatch":60,)"
          R"("nextBodyPath":2,"timeGetDoubleIncome":""})"),
      MakeKind<game::OrganDryerSave>(
          R"({"IsChangeData":false,"unlockedDryers":[{"id":0,"level":2},{"id":1,"level":1}],)"
          R"("organToDries":[{"bodyPathType":7,"pieceAmount":2}],"dryedOrgan":[4],"pieceRemain":2,)"
          R"("pieceDrying":1,"pieceDried":1,"newOrgan":7,"hasNewOrgan":false})"),
      MakeKind<game::TutorialSave>(
          R"({"IsChangeData":false,"finishedTutorials":[1,2],"onGoingTutorial":3,"currentStep":1})"),
      MakeKind<game::ResourseSave>(R"({"IsChangeData":false,"firstGame":false,"noAds":true})"),
      MakeKind<game::SettingDataSave>(
          R"({"IsChangeData":false,"soundOn":true,"effectOn":false,"vibrationOn":true})"),
  };
  return kinds;
}

inline const RecordKind& Kind(const std::string& key) {
  for (const RecordKind& kind : Kinds())
    if (kind.key == key) return kind;
  throw std::invalid_argument("no record kind " + key);
}

}  // namespace savetest
