#pragma once
// The whole game with the local ads service: every load fills after half a second unless a test
// says otherwise, ads are short, and headless ads close by themselves. Analytics steps are
// written down by a recording tracker.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/flow/GameManager.h"
#include "game/ads/AdsTracking.h"
#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialType.h"
#include "game/ui/UIManager.h"
#include "platform/ads/LocalAdsService.h"
#include "support/GameHarness.h"
#include "support/SeamRecorders.h"

namespace game::ads_test {

struct RecordingTracking final : IAdsTracking {
  void LogEvent(const std::string& name, const AdsEventParams& params) override {
    std::string placement;
    for (const auto& [k, v] : params)
      if (k == "placement") placement = v;
    events.push_back(placement.empty() ? name : name + ":" + placement);
  }
  void LogAdImpression(const engine::AdInfo& info, const std::string&, const std::string&) override {
    impressions.push_back(info.adFormat);
  }
  bool FirstAdsInSecssion() const override { return session; }
  void WatchFirstAds() override { session = true; }
  bool FirstAdsOfApp() const override { return app; }
  void WatchFirstAdsOfApp() override { app = true; }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

  std::vector<std::string> events;
  std::vector<std::string> impressions;
  bool session = false, app = false;
};

struct FixedRemote final : IAdsRemoteValues {
  double capping = 180, interruptCount = 10;
  bool interrupt = false, banner = false;
  double GetDouble(const std::string& key) const override {
    return key == "remote_interstital_rate_time" ? capping : interruptCount;
  }
  bool GetBool(const std::string& key) const override {
    return key == "remote_inter_reward_interspersed" ? interrupt : banner;
  }
};

struct AdsSetup {
  double fillRate = 1.0;
  bool autoClose = true;
  bool dryOrgan2Done = true;
  double interstitialSeconds = 2.0;
  double rewardedSeconds = 3.0;
};

inline platform::AdsSettings TestSettings(const AdsSetup& s) {
  platform::AdsSettings a;
  a.sdkKey = "test-key";
  a.interstitialAdUnitId = "test-inter";
  a.rewardedAdUnitId = "test-rewarded";
  a.bannerAdUnitId = "test-banner";
  a.fillRate = s.fillRate;
  a.loadSeconds = 0.5;
  a.interstitialSeconds = s.interstitialSeconds;
  a.rewardedSeconds = s.rewardedSeconds;
  return a;
}

class AdsGame {
 public:
  explicit AdsGame(const AdsSetup& setup = {})
      : service(TestSettings(setup), {.autoClose = setup.autoClose, .seed = 3}),
        tutorial(TutorialManager::kPrefab, [done = setup.dryOrgan2Done](engine::World&, engine::Node& root) {
          auto& t = root.AddComponent<testing::FixedTutorial>();
          t.finished = {TutorialType::PurchaseBlood, TutorialType::PurchaseVein, TutorialType::DryOrgan};
          if (done) t.finished.push_back(TutorialType::DryOrgan2);
        }) {
    GameHarness::Options options;
    options.ads = &service;
    harness = std::make_unique<GameHarness>(options);
    Ads().SetTracking(&tracking);
    // A first run opens with its scene; the tests start in the main mode after it.
    for (float t = 0; t < 60 && !harness->Game().inited; t += 0.25f) harness->Advance(0.25f);
    for (float t = 0; t < 60 && harness->Find("PanelPreProcess") != nullptr; t += 0.25f) harness->Advance(0.25f);
    harness->Advance(1.0f);
  }
  ~AdsGame() { harness.reset(); }

  AdsManager& Ads() { return *AdsManager::Find(); }
  GameHarness& Game() { return *harness; }
  double Coin() { return harness->Data().bodyDataSave.bloodCoin.ToDouble(); }
  bool PanelShown(UIPanelType type) { return harness->UI().IsPanelShown(type); }

  platform::LocalAdsService service;
  testing::ScopedPrefab tutorial;
  RecordingTracking tracking;
  std::unique_ptr<GameHarness> harness;
};

}  // namespace game::ads_test
