#pragma once
// The whole game with the local analytics services writing to a fresh analytics.jsonl, and the
// local remote configuration reading a remote-config.json the test writes (or none).
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/analytics/ZunoAnalyticsManager.h"
#include "game/analytics/ZunoFirebaseManager.h"
#include "game/save/PlayerData.h"
#include "game/save/ProfileManager.h"
#include "platform/TempDir.h"
#include "platform/analytics/EventLog.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "support/GameHarness.h"

namespace game::analytics_test {

struct Setup {
  VersionStatus versionStatus = VersionStatus::Publish;
  // The text of remote-config.json; none: no file.
  std::optional<std::string> remoteConfig = std::nullopt;
  // The store to play on (a second start); the harness's own when null.
  engine::IPreferenceStore* store = nullptr;
  // Run frames until the analytics start-up has finished.
  bool waitForReady = true;
};

class AnalyticsGame {
 public:
  explicit AnalyticsGame(const Setup& setup = {}, const platform_test::TempDir* shared = nullptr)
      : dir_(shared != nullptr ? shared->path() : own_.path()),
        log(dir_ / "analytics.jsonl"),
        analytics(log),
        remote(dir_ / "remote-config.json", {.fetchSeconds = 0.2, .throttleSeconds = 60}) {
    if (setup.remoteConfig) std::ofstream(dir_ / "remote-config.json") << *setup.remoteConfig;
    GameHarness::Options options;
    options.versionStatus = setup.versionStatus;
    options.analytics = &analytics;
    options.remoteConfig = &remote;
    options.store = setup.store;
    harness = std::make_unique<GameHarness>(options);
    if (setup.waitForReady)
      for (int i = 0; i < 200 && !Firebase().IsFirebaseReady(); ++i) harness->Frames(1);
    harness->Frames(2);  // "UpdateRemoteConfigs" comes a frame later
  }

  ZunoAnalyticsManager& Analytics() { return *ZunoAnalyticsManager::Find(); }
  ZunoFirebaseManager& Firebase() { return *ZunoFirebaseManager::Find(); }
  ALManagerAndSave& Progress() { return harness->Data().aLManagerAndSave; }
  GameHarness& Game() { return *harness; }

  // Every line written so far, or those of one name.
  std::vector<nlohmann::ordered_json> Events(const std::string& name = "") const {
    std::vector<nlohmann::ordered_json> events;
    std::ifstream in(log.File());
    for (std::string line; std::getline(in, line);) {
      auto e = nlohmann::ordered_json::parse(line);
      if (name.empty() || e["name"] == name) events.push_back(e);
    }
    return events;
  }
  // The user property values set under `name`, in order.
  std::vector<std::string> Property(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& e : Events("user_property"))
      if (e["params"]["name"] == name) values.push_back(e["params"]["value"]);
    return values;
  }
  // Parameter names in their order.
  static std::vector<std::string> Keys(const nlohmann::ordered_json& event) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : event["params"].items()) keys.push_back(k);
    return keys;
  }

 private:
  platform_test::TempDir own_;
  std::filesystem::path dir_;

 public:
  platform::EventLog log;
  platform::LocalAnalytics analytics;
  platform::LocalRemoteConfig remote;
  std::unique_ptr<GameHarness> harness;
};

}  // namespace game::analytics_test
