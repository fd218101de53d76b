/*
 * Boots the game in its own World on test services and drives it one frame at a time. The
 * constructor connects the services, boots the game and, if asked, runs frames until the start-up
 * has ended. Time and input methods all come down to Step, which moves the clock, runs one frame
 * and flushes the store. Because several harnesses can exist at once, a world is made current
 * before its frames run or its managers are looked up.
 */
#include "support/GameHarness.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/UIManager.h"

namespace game {

GameHarness::GameHarness() : GameHarness(Options{}) {}

// The options are copied, but the pointers in them are borrowed. The ads and analytics services
// are used again in the destructor, so they must outlive the harness.
GameHarness::GameHarness(const Options& options)
    : options_(options), store_(options.store != nullptr ? options.store : &ownStore_) {
  world_ = std::make_unique<engine::World>(options_.seed);
  engine::Services& services = world_->services();
  // The services and the screen size are set before BootGame, so the boot already finds them in
  // place.
  services.SetStore(store_);
  services.SetAudio(&audio_);
  services.SetHaptics(&haptics_);
  services.SetClock(&clock_);
  engine::CanvasScaler::Ensure(*world_).SetScreenSize(options_.screenSize);
  if (options_.ads != nullptr) {
    services.SetAds(options_.ads);
    services.SetAppOpenAds(options_.ads);
    options_.ads->AttachWorld(world_.get());
  }
  if (options_.analytics != nullptr) {
    services.SetAnalytics(options_.analytics);
    services.SetAttribution(options_.analytics);
    services.SetSocial(options_.analytics);
    options_.analytics->AttachWorld(world_.get());
  }
  services.SetNotifications(options_.notifications);
  if (options_.remoteConfig != nullptr) {
    services.SetRemoteConfig(options_.remoteConfig);
    // Shares the harness's clock, so the remote config sees the same time as the game.
    options_.remoteConfig->SetClock(&clock_);
  }
  game_ = &BootGame(*world_, GameBootOptions{options_.versionStatus});
  if (options_.runStartUp) {
    // The routine takes a handful of frames; a hundred is a broken start-up.
    for (int i = 0; i < 100 && !game_->StartUpDone(); ++i) Step();
    if (!game_->StartUpDone()) throw std::runtime_error("GameHarness: the start-up routine did not end");
  }
}

GameHarness::~GameHarness() {
  world_->MakeCurrent();
  if (options_.ads != nullptr) options_.ads->AttachWorld(nullptr);
  // The world is destroyed here and not with the members, because the analytics service stays
  // attached until it is gone, while the ads service lets go beforehand.
  world_.reset();
  if (options_.analytics != nullptr) options_.analytics->AttachWorld(nullptr);
}

void GameHarness::Step() {
  world_->MakeCurrent();
  // Clock and audio move before the frame, so the game sees the new time; the services after it
  // advance once the game has run.
  clock_.Advance(options_.frameTime);
  audio_.Advance(options_.frameTime);
  world_->Frame(options_.frameTime);
  if (options_.ads != nullptr) options_.ads->Advance(options_.frameTime);
  if (options_.analytics != nullptr) options_.analytics->Advance();
  if (options_.remoteConfig != nullptr) options_.remoteConfig->Advance(options_.frameTime);
  store_->Flush();  // the end of the frame, as the app does
}

void GameHarness::Advance(float seconds) {
  // Rounds to the nearest frame: at 60 frames a second, 2 seconds are 120 frames and 0.005 seconds
  // are none.
  const int frames = static_cast<int>(seconds / options_.frameTime + 0.5f);
  for (int i = 0; i < frames; ++i) Step();
}

// Tries seeds on a scratch generator until the first draw fits. `which` must be a value Range(0,
// 2) can give, or the loop never ends, and any other draw made before the awaited one uses up the
// prepared result.
void GameHarness::SeedNextRepairGame(int which) {
  for (uint32_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    if (probe.Range(0, 2) == which) {
      world_->random().Seed(seed);
      return;
    }
  }
}

void GameHarness::Frames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

engine::Node* GameHarness::Find(const std::string& name, bool includeInactive) {
  world_->MakeCurrent();
  return world_->FindByPath(name, includeInactive);
}

bool GameHarness::ScreenPoint(const std::string& name, glm::vec2& point) {
  engine::Node* node = Find(name);
  if (node == nullptr) return false;
  const std::optional<glm::vec2> at = engine::EventSystem::ScreenPointOf(*world_, *node);
  if (!at) return false;
  point = *at;
  return true;
}

bool GameHarness::Tap(const std::string& name) {
  glm::vec2 at;
  if (!ScreenPoint(name, at)) return false;
  // Press and release go in separate frames, both at the point found beforehand, even if the node
  // moves in between.
  world_->input().InjectPointerDown(at);
  Step();
  world_->input().InjectPointerUp(at);
  Step();
  return true;
}

void GameHarness::Drag(glm::vec2 from, glm::vec2 to, int steps) {
  world_->input().InjectPointerDown(from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    // With 4 steps, a drag from x 0 to 100 moves to 25, 50, 75 and 100, so the pointer is at `to`
    // before the release. The whole drag takes steps + 2 frames.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    world_->input().InjectPointerMove(from + (to - from) * t);
    Step();
  }
  world_->input().InjectPointerUp(to);
  Step();
}

bool GameHarness::Drag(const std::string& fromName, const std::string& toName, int steps) {
  glm::vec2 from, to;
  // Both points are looked up before the press, so a missing target sends no input at all.
  if (!ScreenPoint(fromName, from) || !ScreenPoint(toName, to)) return false;
  Drag(from, to, steps);
  return true;
}

void GameHarness::Key(const std::string& key) {
  world_->input().InjectKey(key);
  Step();
}

GameManager& GameHarness::Game() {
  world_->MakeCurrent();
  return *game_;
}

ProfileManager& GameHarness::Profile() {
  world_->MakeCurrent();
  return ProfileManager::Instance();
}

PlayerData& GameHarness::Data() { return Profile().playerData; }

AudioManager& GameHarness::Audio() { return *Game().audioManager; }

CameraManager& GameHarness::Cameras() { return *Game().cameraManager; }

UIManager& GameHarness::UI() {
  world_->MakeCurrent();
  return UIManager::Instance();
}

BodyManager* GameHarness::Body() { return Game().bodyManager; }

}  // namespace game
