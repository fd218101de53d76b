#include "app/heartflow/StateSnapshot.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <stdexcept>

#include "app/heartflow/OutputFile.h"
#include "engine/core/World.h"
#include "game/ads/AppOpenAdsManager.h"
#include "game/analytics/ZunoFirebaseManager.h"
#include "game/boosts/WatchADSManager.h"
#include "game/ui/PanelADS.h"
#include "game/ui/PanelADSDefault.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameManager.h"
#include "game/repair/MiniGameMouseVirusManager.h"
#include "game/repair/MiniGameShootVirussManager.h"
#include "game/save/ProfileManager.h"
#include "game/flow/PlayMode.h"
#include "game/save/RecordFormat.h"
#include "engine/ui/Text.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelType.h"

namespace app {
namespace {

// Every record key the game stores, in record order.
constexpr const char* kRecordKeys[] = {"ALManagerAndSave", "ResourseSave",          "TutorialSave",
                                       "OrganDryerSave",   "BodyDataSave",          "SkeletonConstructSave",
                                       "SettingDataSave"};

// A stored text as a JSON string; bytes that are not UTF-8 become U+FFFD, so the snapshot
// itself can always be written.
nlohmann::ordered_json TextValue(const std::string& text) {
  const std::string quoted =
      nlohmann::ordered_json(text).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return nlohmann::ordered_json::parse(quoted);
}

// A record's stored text, parsed; a text that does not parse, or nests deeper than any record
// (the snapshot's writer recurses), is shown as its text, so the snapshot still tells the truth.
nlohmann::ordered_json StoredValue(const std::string& text) {
  if (game::record::NestsDeeperThan(text, game::record::kMaxDepth)) return TextValue(text);
  auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  return parsed.is_discarded() ? TextValue(text) : parsed;
}

// The broken paths with their markers, and the repair game running, if one is.
nlohmann::ordered_json RepairState(game::GameManager* gm) {
  nlohmann::ordered_json repair = nlohmann::ordered_json::object();
  nlohmann::ordered_json broken = nlohmann::ordered_json::array();
  size_t markers = 0;
  if (gm != nullptr && gm->bodyManager != nullptr && gm->bodyManager->heartPath != nullptr) {
    const game::HeartPath& heart = *gm->bodyManager->heartPath;
    for (game::BodyPathType type : game::ProfileManager::Instance().playerData.bodyDataSave.currentVeinNeedFixIDs)
      broken.push_back(std::string(game::EnumName(type)));
    markers = heart.veinNeedFixs.size();
  }
  repair["brokenPaths"] = broken;
  repair["markers"] = markers;
  if (gm == nullptr || gm->GetPlayMode() != game::PlayMode::MiniGameShooting) return repair;
  nlohmann::ordered_json running = nlohmann::ordered_json::object();
  if (gm->miniGameMode == 1) {
    running["game"] = "tapping";
    if (const game::MiniGameMouseVirusManager* t = gm->miniGameMouseVirusManager) {
      running["points"] = t->currentPoint;
      running["wonPoint"] = t->wonPoint;
    }
  } else {
    running["game"] = "shooting";
    if (const game::MiniGameShootVirussManager* s = gm->miniGameShootVirussManager) {
      running["alive"] = s->AliveCount();
      running["spawned"] = s->currentTotalEnemiesCount;
      running["laserEnergy"] = s->laserEnergy;
    }
  }
  repair["running"] = running;
  return repair;
}

}  // namespace

nlohmann::ordered_json StateSnapshot(engine::World& world) {
  nlohmann::ordered_json state;
  state["time"] = world.time().time;
  auto* gm = game::GameManager::Find();
  state["mode"] = gm ? std::string(game::EnumName(gm->GetPlayMode())) : "";
  state["inited"] = gm ? gm->inited : false;

  nlohmann::ordered_json panels = nlohmann::ordered_json::array();
  if (auto* ui = game::UIManager::Find()) {
    for (const auto& [type, node] : ui->listPanel) {
      if (node && node->ActiveInHierarchy()) panels.push_back(std::string(game::EnumName(type)));
    }
  }
  state["panels"] = panels;

  // What the HUD shows now, so a session can check it follows the records.
  nlohmann::ordered_json hud = nlohmann::ordered_json::object();
  if (auto* ui = game::UIManager::Find(); ui != nullptr && ui->panelVeinConnector != nullptr) {
    const game::PanelVeinConnector& panel = *ui->panelVeinConnector;
    if (panel.txtLevel != nullptr) hud["level"] = panel.txtLevel->text;
    if (panel.txtBloodCoin != nullptr) hud["bloodCoin"] = panel.txtBloodCoin->text;
  }
  state["hud"] = hud;
  // The skeleton lab as its scene stands: bones built of all, and tools at work.
  if (auto* skeleton = gm ? gm->skeletonConstructManager : nullptr) {
    nlohmann::ordered_json lab = nlohmann::ordered_json::object();
    lab["bones"] = skeleton->BoneCount();
    lab["built"] = skeleton->buildedCount;
    lab["completed"] = skeleton->completed;
    lab["tools"] = skeleton->ActiveToolCount();
    state["skeleton"] = lab;
  }

  // The running boosts' seconds left, by their slot names.
  nlohmann::ordered_json boosts = nlohmann::ordered_json::object();
  if (auto* manager = game::WatchADSManager::Find()) {
    constexpr game::WatchVideoRewardType kSlots[] = {
        game::WatchVideoRewardType::AutoClick, game::WatchVideoRewardType::DoubleIncome,
        game::WatchVideoRewardType::ExtraIncome, game::WatchVideoRewardType::Doping, game::WatchVideoRewardType::NoVirus};
    for (size_t i = 0; i < manager->timeBuffs.size(); ++i)
      if (manager->timeBuffs[i] > 0) boosts[std::string(game::EnumName(kSlots[i]))] = manager->timeBuffs[i];
  }
  state["boosts"] = boosts;
  // The boost offers open on screen, by their placement names.
  nlohmann::ordered_json offers = nlohmann::ordered_json::array();
  if (auto* manager = game::WatchADSManager::Find(); manager != nullptr && manager->panelADS != nullptr)
    for (const game::PanelADSDefault* offer : manager->panelADS->panelADSDefaults)
      if (offer != nullptr && offer->node().ActiveInHierarchy()) offers.push_back(std::string(game::EnumName(offer->type)));
  state["boostOffers"] = offers;
  state["repair"] = RepairState(gm);
  engine::IAdsMediation& service = world.services().Ads();
  nlohmann::ordered_json ads = nlohmann::ordered_json::object();
  ads["initialized"] = service.IsInitialized();
  ads["interstitialLoaded"] = service.IsInterstitialReady(service.AdUnitSetting("INTER"));
  ads["rewardedLoaded"] = service.IsRewardedReady(service.AdUnitSetting("REWARDED"));
  ads["showing"] = service.ShowingFormat();
  ads["banner"] = service.BannerShowing();
  state["ads"] = ads;
  // The analytics start-up and the app-open ads.
  if (auto* firebase = game::ZunoFirebaseManager::Find()) state["analyticsReady"] = firebase->IsFirebaseReady();
  if (auto* aoa = game::AppOpenAdsManager::Find()) {
    nlohmann::ordered_json appOpen = nlohmann::ordered_json::object();
    appOpen["active"] = aoa->m_IsActive;
    appOpen["loaded"] = aoa->m_Ad != 0;
    appOpen["showing"] = aoa->m_IsShowingAd;
    appOpen["locked"] = aoa->m_IsLockingOpenAds;
    appOpen["minutesBetween"] = aoa->m_AoaTimeBetweenStep;
    appOpen["pauseSeconds"] = aoa->m_AoaPauseTimeNeedToShowAds;
    state["appOpenAds"] = appOpen;
  }

  nlohmann::ordered_json records = nlohmann::ordered_json::object();
  auto& store = world.services().Store();
  for (const char* key : kRecordKeys) {
    if (!store.HasKey(key)) continue;
    records[key] = StoredValue(store.GetString(key));
  }
  state["records"] = records;
  // Texts a load kept aside ("<key>.unreadable.<time>", "<key>.damaged.<time>"), as their text:
  // they are there because they do not load whole.
  nlohmann::ordered_json kept = nlohmann::ordered_json::object();
  for (const std::string& key : store.Keys()) {
    for (const char* record : kRecordKeys) {
      const std::string prefix = std::string(record) + ".";
      if (key.rfind(prefix + "unreadable.", 0) == 0 || key.rfind(prefix + "damaged.", 0) == 0)
        kept[key] = TextValue(store.GetString(key));
    }
  }
  if (!kept.empty()) state["keptAside"] = kept;
  return state;
}

void WriteStateSnapshot(engine::World& world, const std::filesystem::path& path) {
  // Invalid UTF-8 in a stored text is shown replaced rather than failing the whole snapshot.
  const std::string text =
      StateSnapshot(world).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
  WriteOutputFile(path, "state snapshot", [&](const std::filesystem::path& temp) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(std::strerror(errno));
    out << text;
    out.flush();
    if (!out) throw std::runtime_error(errno ? std::strerror(errno) : "write failed");
  });
}

}  // namespace app
