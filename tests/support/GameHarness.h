#pragma once
// The whole game, booted headless for a test: the same boot as the app, an in-memory store (or
// any store passed in), silent audio that tracks what would be heard, recorded haptics, a clock
// that moves with the game, a fixed frame time and a seed.
//
//   GameHarness game;                      // boots and runs the start-up routine
//   game.Tap("btnBlood");
//   game.Advance(2.0f);
//   EXPECT_EQ(game.Data().resourseSave.firstGame, false);
//   GameHarness second({.store = &game.Store()});   // the player starts the game again
//
// Each harness owns its World; the one used last is made current before it runs, so two
// harnesses can live side by side (a first and a second run on one store).
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "game/save/VersionStatus.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/TestServices.h"

namespace game {

class AudioManager;
class BodyManager;
class CameraManager;
class GameManager;
class ProfileManager;
class UIManager;
struct PlayerData;

class GameHarness {
 public:
  struct Options {
    // The store to play on; the harness's own in-memory store when null.
    engine::IPreferenceStore* store = nullptr;
    uint32_t seed = 1234;
    float frameTime = 1.0f / 60.0f;
    VersionStatus versionStatus = VersionStatus::Publish;
    // Run frames until the start-up routine has ended (a few frames).
    bool runStartUp = true;
    // The screen the canvas is shown on, in pixels (a tall phone: 1080 x 2400).
    glm::vec2 screenSize{1080.0f, 1920.0f};
    // The ads service the game plays with, advanced with the frames; none: no ad ever loads.
    platform::LocalAdsService* ads = nullptr;
    // The analytics, attribution and social services; none: events are dropped.
    platform::LocalAnalytics* analytics = nullptr;
    // The remote configuration, advanced with the frames; none: the start-up fetch never answers.
    platform::LocalRemoteConfig* remoteConfig = nullptr;
    // The local notification service; none: nothing is kept.
    engine::ILocalNotifications* notifications = nullptr;
  };

  GameHarness();
  explicit GameHarness(const Options& options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // --- time and input ---
  // Runs whole frames of the fixed frame time until `seconds` of real time have passed.
  void Advance(float seconds);
  void Frames(int count);
  // Presses and releases at the node's screen point (one frame each). The node is found by the
  // end of its name path; false when there is no such node or it cannot be pressed.
  bool Tap(const std::string& name);
  // Presses at `from`, moves to `to` over a few frames and releases there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 10);
  bool Drag(const std::string& fromName, const std::string& toName, int steps = 10);
  void Key(const std::string& key);
  // Seeds the world's random source so that its next draw of Range(0, 2) gives `which`: the
  // repair button's choice of game (0 shooting, 1 tapping).
  void SeedNextRepairGame(int which);

  // --- the game ---
  engine::World& World() { return *world_; }
  engine::IPreferenceStore& Store() { return *store_; }
  GameManager& Game();
  ProfileManager& Profile();
  PlayerData& Data();
  AudioManager& Audio();
  CameraManager& Cameras();
  UIManager& UI();
  BodyManager* Body();
  // A node by the end of its name path, active ones only unless includeInactive.
  engine::Node* Find(const std::string& name, bool includeInactive = false);
  bool ScreenPoint(const std::string& name, glm::vec2& point);

  // --- services ---
  platform::NullAudioOutput& AudioOutput() { return audio_; }
  RecordingHaptics& Haptics() { return haptics_; }
  ManualClock& Clock() { return clock_; }
  float FrameTime() const { return options_.frameTime; }

 private:
  void Step();

  Options options_;
  platform::MemoryPreferenceStore ownStore_;
  engine::IPreferenceStore* store_;
  platform::NullAudioOutput audio_;
  RecordingHaptics haptics_;
  ManualClock clock_;
  std::unique_ptr<engine::World> world_;  // after the services it uses
  GameManager* game_ = nullptr;
};

}  // namespace game
