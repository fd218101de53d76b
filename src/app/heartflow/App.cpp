#include "app/heartflow/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "app/heartflow/OutputFile.h"
#include "app/heartflow/SceneView.h"
#include "app/heartflow/SessionRecorder.h"
#include "app/heartflow/StateSnapshot.h"
#include "engine/Log.h"
#include "engine/automation/PlayScript.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "game/circulation/IBotManager.h"
#include "game/flow/GameBoot.h"
#include "game/foundation/AssetError.h"
#include "game/save/DataConfig.h"
#include "game/ui/GameArt.h"
#include "game/ui/UIManager.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/analytics/EventLog.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/files/AssetDirectory.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/DataDirectoryLock.h"
#include "platform/log/LogSinks.h"
#include "platform/notifications/LocalNotificationService.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/services/LocalNetwork.h"
#include "platform/services/LogHaptics.h"
#include "platform/services/RunClock.h"
#include "platform/services/SystemClock.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/window/Window.h"

namespace app {
namespace {

std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

game::VersionStatus FlavourStatus(const std::string& flavour) {
  if (flavour == "publish") return game::VersionStatus::Publish;
  if (flavour == "cheat") return game::VersionStatus::Cheat;
  if (flavour == "nocheat") return game::VersionStatus::NoCheat;
  return game::VersionStatus::Normal;
}

int Fail(int code, const std::string& line) {
  std::fprintf(stderr, "heartflow: %s\n", line.c_str());
  return code;
}

// Presses and pictures for the play script, against the world and whichever renderer runs.
class ScriptTarget final : public engine::IScriptTarget {
 public:
  ScriptTarget(engine::World& world, platform::Window* window, std::pair<int, int> pictureSize)
      : world_(world), window_(window), pictureSize_(pictureSize) {}

  std::optional<std::pair<float, float>> Locate(const std::string& name) override {
    engine::Node* node = world_.FindByPath(name);
    if (!node) return std::nullopt;
    auto p = ScreenPointOfNode(world_, *node);
    if (!p) return std::nullopt;
    return std::make_pair(p->x, p->y);
  }
  void PointerDown(float x, float y) override { world_.input().InjectPointerDown({x, y}); }
  void PointerMove(float x, float y) override { world_.input().InjectPointerMove({x, y}); }
  void PointerUp(float x, float y) override { world_.input().InjectPointerUp({x, y}); }
  void Key(const std::string& key) override { world_.input().InjectKey(key); }
  void KeyDown(const std::string& key) override { world_.input().InjectKeyDown(key); }
  void KeyUp(const std::string& key) override { world_.input().InjectKeyUp(key); }
  // Throws OutputFileError naming the file and the reason when it cannot be written.
  void Screenshot(const std::string& file) override {
    engine::DrawList list = SceneDrawList(world_);
    WriteOutputFile(file, "screenshot", [&](const std::filesystem::path& temp) {
      if (window_) {
        window_->Screenshot(list, temp);
      } else {
        // Headless pictures come from the same draw list, rendered offscreen.
        if (!offscreen_) {
          offscreen_ = std::make_unique<platform::OffscreenRenderer>(pictureSize_.first, pictureSize_.second);
          offscreen_->Drawer().Pictures().SetRoot(game::DataConfig::AssetRoot());
        }
        offscreen_->Render(list);
        offscreen_->Screenshot(temp);
      }
    });
    engine::Log::Info("screenshot: " + file);
  }
  void State(const std::string& file) override { WriteStateSnapshot(world_, file); }
  void ApplicationPause(bool paused) override { world_.SetApplicationPaused(paused); }

 private:
  engine::World& world_;
  platform::Window* window_;
  std::pair<int, int> pictureSize_;
  std::unique_ptr<platform::OffscreenRenderer> offscreen_;
};

}  // namespace

int Run(const Options& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  engine::Log::SetLevel(options.logLevel);

  std::filesystem::path dataDir;
  try {
    dataDir = platform::PrepareDataDirectory(options.dataDir);
  } catch (const std::exception& e) {
    return Fail(2, e.what());
  }

  // The terminal shows trouble only; the file (and the debug console) keep the chosen level.
  platform::StderrLogSink stderrSink(stderr, engine::LogLevel::Warning);
  platform::ConsoleLogSink consoleSink;
  std::unique_ptr<platform::FileLogSink> fileSink;
  try {
    fileSink = std::make_unique<platform::FileLogSink>(dataDir);
  } catch (const std::exception& e) {
    return Fail(2, e.what());
  }
  struct SinkGuard {
    std::vector<engine::ILogSink*> sinks;
    ~SinkGuard() {
      for (auto* s : sinks) engine::Log::RemoveSink(s);
    }
  } sinkGuard{{&stderrSink, &consoleSink, fileSink.get()}};
  for (auto* s : sinkGuard.sinks) engine::Log::AddSink(s);

  // One copy of the game per saved progress: a second would overwrite the first one's records.
  // The in-memory store writes nothing back, so it needs no lock.
  std::unique_ptr<platform::DataDirectoryLock> dirLock;
  std::unique_ptr<engine::IPreferenceStore> store;
  try {
    if (options.store == "memory") {
      auto memory = std::make_unique<platform::MemoryPreferenceStore>();
      platform::CopyStoredRows(dataDir, *memory);
      store = std::move(memory);
    } else {
      dirLock = std::make_unique<platform::DataDirectoryLock>(dataDir);
      store = std::make_unique<platform::SqlitePreferenceStore>(dataDir);
    }
  } catch (const platform::DataDirectoryInUse& e) {
    return Fail(3, e.what());
  } catch (const engine::StoreError& e) {
    return Fail(3, std::string(e.what()) + " (choose another --data-dir, or move the damaged file aside)");
  } catch (const std::exception& e) {
    return Fail(3, e.what());
  }

  std::vector<engine::ScriptCommand> script;
  if (options.play) {
    try {
      // "wait inf" is allowed when --seconds ends the run.
      script = engine::LoadPlayScript(*options.play, {.endlessWait = options.seconds.has_value()});
    } catch (const std::exception& e) {
      return Fail(2, e.what());
    }
  }

  // The assets before the window: a game that cannot find them stops with one line at once.
  try {
    const std::filesystem::path assets = platform::FindAssetDirectory(
        {.executableDir = platform::ExecutableDirectory(),
         .installedRelative = HF_INSTALLED_ASSETS,
         .overrideDir = std::getenv("HEARTFLOW_ASSETS")});
    game::DataConfig::SetAssetRoot(assets.string());
    engine::Log::Info("assets: " + assets.string());
  } catch (const platform::AssetsNotFound& e) {
    return Fail(5, e.what());
  }

  // The window first, so the player sees something as early as possible.
  std::unique_ptr<platform::Window> window;
  if (!options.headless) {
    try {
      platform::WindowOptions windowOptions;
      if (options.windowSize) std::tie(windowOptions.width, windowOptions.height) = *options.windowSize;
      window = std::make_unique<platform::Window>(windowOptions);
    } catch (const platform::DisplayUnavailable& e) {
      return Fail(4, e.what());
    } catch (const std::exception& e) {
      return Fail(4, std::string(e.what()) + " (run with --headless to play without a window)");
    }
  }

  platform::NullAudioOutput nullAudio;
  std::unique_ptr<platform::SdlAudioOutput> sdlAudio;
  if (window) {
    try {
      sdlAudio = std::make_unique<platform::SdlAudioOutput>();
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string(e.what()) + "; playing silently");
    }
  }
  platform::LogHaptics haptics;
  platform::SystemClock systemClock;
  // Headless, the clock runs with the game, so timings on the wall clock play out as they would.
  platform::RunClock runClock;
  // A recorded session runs on the game's clock too, so its replay sees the same times.
  engine::IClock& clock = window && !options.record ? static_cast<engine::IClock&>(systemClock) : runClock;
  platform::LocalNetwork network = platform::LocalNetwork::FromEnvironment();
  // Headless, an ad plays its length and closes by itself; in a window the player closes it.
  platform::LocalAdsService ads(platform::LoadAdsSettings(dataDir),
                                {.autoClose = window == nullptr, .seed = options.seed});
  platform::EventLog eventLog(dataDir / "analytics.jsonl");
  platform::LocalAnalytics analytics(eventLog);
  platform::LocalRemoteConfig remoteConfig(platform::EnsureRemoteConfigFile(dataDir));
  remoteConfig.SetNetwork(&network);
  remoteConfig.SetClock(&clock);
  // Headless runs never reach the desktop: a test or simulation must not pop up notifications.
  platform::LocalNotificationService notifications(dataDir / "notifications.json", clock,
                                                   window ? platform::DesktopNotificationDisplay() : nullptr);

  engine::World world(options.seed);
  // Headless, what only follows the screen waits until a press or a picture needs it.
  world.SetDrawing(window != nullptr);
  world.services().SetStore(store.get());
  world.services().SetAudio(sdlAudio ? static_cast<engine::IAudioOutput*>(sdlAudio.get()) : &nullAudio);
  world.services().SetHaptics(&haptics);
  world.services().SetClock(&clock);
  world.services().SetNetwork(&network);
  world.services().SetAds(&ads);
  world.services().SetAppOpenAds(&ads);
  ads.AttachWorld(&world);
  runClock.AttachWorld(&world);
  world.services().SetAnalytics(&analytics);
  world.services().SetAttribution(&analytics);
  world.services().SetSocial(&analytics);
  world.services().SetRemoteConfig(&remoteConfig);
  world.services().SetNotifications(&notifications);
  analytics.AttachWorld(&world);
  if (window && window->RefreshRate() > 0) world.time().screenRefreshRate = window->RefreshRate();

  // Every picture the game draws is read once now, so a missing or broken one stops the game
  // here, naming the file, rather than leaving a hole in the screen later.
  try {
    platform::VerifyPictures(game::DataConfig::AssetRoot(), game::GamePictures());
  } catch (const platform::PictureError& e) {
    return Fail(5, e.what());
  }
  if (window) window->Drawer().Pictures().SetRoot(game::DataConfig::AssetRoot());

  // The screen the canvas is fitted into: the window, or headless the pictures.
  constexpr std::pair<int, int> kHeadlessPictures{720, 1280};
  const std::pair<int, int> screen =
      options.windowSize ? *options.windowSize
      : window           ? std::pair{platform::WindowOptions{}.width, platform::WindowOptions{}.height}
                         : kHeadlessPictures;
  engine::CanvasScaler::Ensure(world).SetScreenSize({static_cast<float>(screen.first), static_cast<float>(screen.second)});
  try {
    game::BootGame(world, {.versionStatus = FlavourStatus(options.flavour)});
  } catch (const game::AssetError& e) {
    return Fail(5, e.what());
  } catch (const engine::StoreError& e) {
    return Fail(3, e.what());
  }
  if (options.autoplay) game::AddAutoPlayBot(world);
  game::UIManager::Instance().SetDebugLogSource([&consoleSink] {
    std::vector<std::string> lines;
    for (const auto& l : consoleSink.Lines()) lines.push_back(l.text);
    return lines;
  });

  std::unique_ptr<SessionRecorder> recorder;
  if (options.record) {
    recorder = std::make_unique<SessionRecorder>(RecordingSettings{
        .seed = options.seed, .frameSeconds = options.fixedDt, .flavour = options.flavour, .autoplay = options.autoplay});
    world.input().SetObserver([&recorder](const engine::Input::Applied& e) { recorder->Observe(e); });
  }

  ScriptTarget target(world, window.get(), screen);
  engine::PlayScriptRunner runner(std::move(script), target);
  const bool scripted = options.play.has_value();

  int exitCode = 0;
  auto last = std::chrono::steady_clock::now();
  // A window hands the store's writes over for their commit at the end of every frame. Headless
  // frames take microseconds, so they gather their writes for up to a sixtieth of a wall second:
  // a kill loses no more than a windowed run would, and the commits stay off the simulation's path.
  constexpr auto kHeadlessGather = std::chrono::microseconds(16'667);
  auto lastFlush = last;
  try {
    while (!gStop) {
      if (options.seconds && world.time().time >= *options.seconds - 1e-9) break;
      if (!options.seconds && scripted && runner.Finished()) break;

      float dt = options.fixedDt;
      if (window) {
        if (!window->PollEvents(world)) break;
        auto now = std::chrono::steady_clock::now();
        // A long stall (a dragged window, a debugger) must not jump the game forward. A recorded
        // session keeps the fixed frame time, so that its replay runs the very same frames.
        if (!recorder) dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
      }
      runner.Step(dt);
      if (recorder) recorder->BeginFrame();
      world.Frame(dt);
      ads.Advance(dt);
      analytics.Advance();
      remoteConfig.Advance(dt);
      notifications.Advance();
      // The silent output ends one-shot clips by the time it is given.
      if (!sdlAudio) nullAudio.Advance(dt);
      if (window) {
        store->EndFrame();
      } else if (const auto now = std::chrono::steady_clock::now(); now - lastFlush >= kHeadlessGather) {
        store->EndFrame();
        lastFlush = now;
      }
      if (window) {
        window->SetTargetFps(world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 0);
        window->Render(SceneDrawList(world));
      }
    }
  } catch (const engine::PlayScriptError& e) {
    engine::Log::Error(e.what());
    exitCode = 1;
  }

  try {
    if (options.screenshot) target.Screenshot(*options.screenshot);
    if (options.stateOut) WriteStateSnapshot(world, *options.stateOut);
    if (recorder) {
      world.input().SetObserver({});
      recorder->Write(*options.record);
      engine::Log::Info("recorded session: " + *options.record);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    exitCode = 1;
  }
  return exitCode;
}

}  // namespace app
