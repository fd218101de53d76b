#include "app/sim/Playthrough.h"

#include <cmath>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyPathType.h"
#include "game/circulation/IBotManager.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameManager.h"
#include "game/save/ProfileManager.h"
#include "game/skeleton/SkeletonConstructSave.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/services/LogHaptics.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace sim {
namespace {

// The wall clock of a run: a fixed date plus the game time, so the same seed sees the same dates.
class RunDateClock final : public engine::IClock {
 public:
  explicit RunDateClock(const engine::World& world) : world_(world) {}
  std::chrono::system_clock::time_point Now() const override {
    return std::chrono::system_clock::time_point{} + std::chrono::seconds(1767603600) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(world_.time().time));
  }
  std::chrono::minutes UtcOffset() const override { return std::chrono::minutes(0); }

 private:
  const engine::World& world_;
};

// Ads for a bot that takes offers: every load fills, and videos run as long as real ones. Fixed
// identifiers, so a seed gives the same run.
platform::AdsSettings OfferAds() {
  platform::AdsSettings a;
  a.sdkKey = "sim-key";
  a.interstitialAdUnitId = "sim-interstitial";
  a.rewardedAdUnitId = "sim-rewarded";
  a.bannerAdUnitId = "sim-banner";
  a.appOpenAdUnitId = "sim-app-open";
  a.fillRate = 1.0;
  a.loadSeconds = 2.0;
  a.interstitialSeconds = 15.0;
  a.rewardedSeconds = 30.0;
  return a;
}

double Log10(const game::BigNumber& n) {
  if (n.value <= 0) return 0;
  return std::log10(n.value) + n.exp;
}

}  // namespace

RunResult PlayThrough(const RunSettings& settings) {
  RunResult result;
  result.seed = settings.seed;
  platform::MemoryPreferenceStore store;
  platform::NullAudioOutput audio;
  platform::LogHaptics haptics;
  std::unique_ptr<platform::LocalAdsService> ads;
  if (settings.takeOffers)
    ads = std::make_unique<platform::LocalAdsService>(
        OfferAds(), platform::LocalAdsService::Options{.autoClose = true, .seed = settings.seed});
  engine::World world(settings.seed);
  RunDateClock clock(world);
  world.SetDrawing(false);
  world.services().SetStore(&store);
  world.services().SetAudio(&audio);
  world.services().SetHaptics(&haptics);
  world.services().SetClock(&clock);
  if (ads) {
    world.services().SetAds(ads.get());
    world.services().SetAppOpenAds(ads.get());
    ads->AttachWorld(&world);
  }
  engine::CanvasScaler::Ensure(world).SetScreenSize({720.0f, 1280.0f});
  game::GameManager& gm = game::BootGame(world, {.versionStatus = game::VersionStatus::Normal});
  game::IBotManager& bot = game::AddAutoPlayBot(world);
  bot.takeOffers = settings.takeOffers;
  game::PlayerData& data = game::ProfileManager::Instance().playerData;
  const game::BodyDataConfig& bodyConfig = game::ProfileManager::Instance().dataConfig.bodyDataConfig;

  const float dt = settings.frameSeconds;
  double now = 0, chapterStart = 0, nextSample = 0;
  int chapter = data.bodyDataSave.chapter;
  int level = data.bodyDataSave.currentLevel;
  std::vector<bool> unlocked(8, false), full(8, false);
  bool bodyDone = false, skeletonDone = false, inAttack = false, inAd = false;
  ChapterTotals totals{.chapter = chapter};
  int tapsAt = 0, purchasesAt = 0, repairsAt = 0, shocksAt = 0, boostsAt = 0;
  auto closeChapter = [&](bool finished) {
    totals.seconds = now - chapterStart;
    totals.finished = finished;
    totals.finalLevel = level;
    totals.taps = bot.taps - tapsAt;
    totals.purchases = bot.purchases - purchasesAt;
    totals.repairs = bot.repairs - repairsAt;
    totals.shocks = bot.shocks - shocksAt;
    totals.boostsTaken = bot.boostsTaken - boostsAt;
    tapsAt = bot.taps, purchasesAt = bot.purchases, repairsAt = bot.repairs, shocksAt = bot.shocks;
    boostsAt = bot.boostsTaken;
    result.chapters.push_back(totals);
  };

  while (true) {
    world.Frame(dt);
    audio.Advance(dt);
    if (ads) {
      ads->Advance(dt);
      const bool showing = !ads->ShowingFormat().empty();
      if (showing && !inAd) ++totals.adsWatched;
      inAd = showing;
    }
    now += dt;
    const game::BodyDataSave& body = data.bodyDataSave;
    if (body.chapter != chapter) {
      // A chapter ends when both the body and the skeleton are claimed; the last of them can
      // complete and be claimed within this one frame, before its flag was ever seen set.
      if (!bodyDone) result.milestones.push_back({chapter, "body complete", now});
      if (!skeletonDone) result.milestones.push_back({chapter, "skeleton complete", now});
      closeChapter(true);
      chapter = body.chapter;
      result.milestones.push_back({chapter, "chapter " + std::to_string(chapter), now});
      if (static_cast<int>(result.chapters.size()) >= settings.chapters) break;
      chapterStart = now;
      totals = ChapterTotals{.chapter = chapter};
      unlocked.assign(8, false);
      full.assign(8, false);
      bodyDone = skeletonDone = false;
      level = body.currentLevel;
    }
    if (body.currentLevel != level) {
      level = body.currentLevel;
      result.milestones.push_back({chapter, "level " + std::to_string(level), now});
    }
    for (int t = 1; t <= 7; ++t) {
      const auto type = static_cast<game::BodyPathType>(t);
      if (!unlocked[t] && body.IsHaveBodyPath(type)) {
        unlocked[t] = true;
        result.milestones.push_back({chapter, "unlock " + std::string(game::EnumName(type)), now});
      }
      if (unlocked[t] && !full[t] &&
          body.GetBloodCountOfPath(type) >= static_cast<float>(bodyConfig.GetBloodRequire(type))) {
        full[t] = true;
        result.milestones.push_back({chapter, "full " + std::string(game::EnumName(type)), now});
      }
    }
    if (!bodyDone && body.countBodyDone >= 7) {
      bodyDone = true;
      result.milestones.push_back({chapter, "body complete", now});
    }
    if (!skeletonDone && data.skeletonConstructSave.completed) {
      skeletonDone = true;
      result.milestones.push_back({chapter, "skeleton complete", now});
    }
    const bool attack = gm.GetPlayMode() == game::PlayMode::HeartAttack;
    if (attack) totals.heartAttackSeconds += dt;
    if (attack && !inAttack) ++totals.heartAttacks;
    inAttack = attack;
    if (now >= nextSample) {
      int organs = 0;
      for (int t = 1; t <= 7; ++t) organs += unlocked[t] ? 1 : 0;
      result.samples.push_back({chapter, now, Log10(body.bloodCoin), body.currentLevel, organs, attack});
      nextSample += settings.sampleSeconds;
    }
    if (now - chapterStart >= settings.maxChapterSeconds) {
      closeChapter(false);
      break;
    }
  }
  if (ads) ads->AttachWorld(nullptr);
  return result;
}

std::string Serialise(const RunResult& r) {
  nlohmann::json j;
  j["seed"] = r.seed;
  for (const auto& m : r.milestones) j["m"].push_back({m.chapter, m.what, m.seconds});
  for (const auto& s : r.samples) j["s"].push_back({s.chapter, s.seconds, s.coinLog10, s.level, s.organs, s.heartAttack});
  for (const auto& c : r.chapters)
    j["c"].push_back({c.chapter, c.seconds, c.finished, c.heartAttackSeconds, c.heartAttacks, c.adsWatched,
                      c.boostsTaken, c.taps, c.purchases, c.repairs, c.shocks, c.finalLevel});
  return j.dump();
}

RunResult Deserialise(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text);
  RunResult r;
  r.seed = j.at("seed").get<uint32_t>();
  if (j.contains("m"))
    for (const auto& m : j["m"]) r.milestones.push_back({m[0].get<int>(), m[1].get<std::string>(), m[2].get<double>()});
  if (j.contains("s"))
    for (const auto& s : j["s"])
      r.samples.push_back({s[0].get<int>(), s[1].get<double>(), s[2].get<double>(), s[3].get<int>(), s[4].get<int>(),
                           s[5].get<bool>()});
  if (j.contains("c"))
    for (const auto& c : j["c"])
      r.chapters.push_back({c[0].get<int>(), c[1].get<double>(), c[2].get<bool>(), c[3].get<double>(), c[4].get<int>(),
                            c[5].get<int>(), c[6].get<int>(), c[7].get<int>(), c[8].get<int>(), c[9].get<int>(),
                            c[10].get<int>(), c[11].get<int>()});
  return r;
}

}  // namespace sim
