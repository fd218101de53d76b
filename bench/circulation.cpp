// The main mode under load.
//  - BM_MainModeFrameFullLoad: one frame of game logic (World::Frame, no drawing) with every slot
//    of every organ path holding a level-3 vein and drops in flight; the time per iteration is
//    the cost of one frame.
//  - BM_MainModeFrameEmptyBody: the same frame with no vein at all.
//  - .../drawn: the same two frames as a windowed run has them, with the components' Present
//    (following the screen) included; the drawing itself is not.
//  - BM_HeadlessRun/<store>: game seconds simulated per wall second at 60 frames per game
//    second, a player with ten veins, on the in-memory store and on the SQLite file store
//    (where every changing operation is one durable transaction).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "game/circulation/Blood.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameManager.h"
#include "game/save/ProfileManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  explicit Game(engine::IPreferenceStore& store, bool drawing = false) {
    world = std::make_unique<engine::World>(42);
    // The game's logic, as a headless run has it (nothing drawn) unless asked otherwise.
    world->SetDrawing(drawing);
    world->services().SetStore(&store);
    manager = &game::BootGame(*world);
    for (int i = 0; i < 100 && !manager->StartUpDone(); ++i) world->Frame(kFrame);
  }
  game::BodyDataSave& Save() { return game::ProfileManager::Instance().playerData.bodyDataSave; }
  game::HeartPath& Heart() { return *manager->bodyManager->heartPath; }

  // `perPath` veins of `level` on every organ path, built the way the save rebuilds them.
  void Fill(int perPath, int level, int paths = 7) {
    int n = 0;
    for (game::BodyPathType organ : game::kOrganPaths) {
      if (n++ == paths) break;
      Save().AddBodyPath(organ);
      for (int i = 0; i < perPath; ++i) {
        Save().LevelUpVeinLevel();
        Save().AddVens(organ);
      }
      for (auto& v : Save().vensSaves)
        if (v.bodyType == organ) v.level.assign(static_cast<size_t>(perPath), level);
    }
    Save().IsMarkChangeData();
    Save().SaveData();
    // A stock that never runs dry, so the load stays at its peak. Set before the veins start the
    // heart: a first beat that runs dry leaves the heart still.
    Heart().bloodCountSetting = Heart().bloodCount = 1e9f;
    Heart().InitVeins();
  }

  std::unique_ptr<engine::World> world;
  game::GameManager* manager = nullptr;
};

void BM_MainModeFrameFullLoad(benchmark::State& state, bool drawing) {
  platform::MemoryPreferenceStore store;
  Game g(store, drawing);
  g.Fill(5, 3);
  for (int i = 0; i < 300; ++i) g.world->Frame(kFrame);  // every vein has drops in flight
  auto inFlight = [&g] {
    int n = 0;
    for (const auto& b : g.Heart().bloods) n += b.blood->IsTravelling() ? 1 : 0;
    return n;
  };
  // A still heart would give an idle body's figure under the full load's name.
  if (!g.Heart().IsBeating() || g.Heart().bloods.empty()) {
    state.SkipWithError("the heart is not beating: no drops on the veins");
    return;
  }
  for (auto _ : state) {
    g.world->Frame(kFrame);
  }
  state.counters["drops_in_flight"] = inFlight();
  state.counters["drops_pooled"] = static_cast<double>(g.Heart().bloods.size());
}
BENCHMARK_CAPTURE(BM_MainModeFrameFullLoad, , false)->Name("BM_MainModeFrameFullLoad")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MainModeFrameFullLoad, drawn, true)->Name("BM_MainModeFrameFullLoad/drawn")->Unit(benchmark::kMicrosecond);

// The same frame with no vein at all: what the rest of the game costs around the body.
void BM_MainModeFrameEmptyBody(benchmark::State& state, bool drawing) {
  platform::MemoryPreferenceStore store;
  Game g(store, drawing);
  for (int i = 0; i < 300; ++i) g.world->Frame(kFrame);
  for (auto _ : state) g.world->Frame(kFrame);
}
BENCHMARK_CAPTURE(BM_MainModeFrameEmptyBody, , false)->Name("BM_MainModeFrameEmptyBody")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MainModeFrameEmptyBody, drawn, true)->Name("BM_MainModeFrameEmptyBody/drawn")->Unit(benchmark::kMicrosecond);

template <bool Sqlite>
void BM_HeadlessRun(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "heartflow-bench-circulation";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::unique_ptr<engine::IPreferenceStore> store;
  if constexpr (Sqlite) store = std::make_unique<platform::SqlitePreferenceStore>(dir);
  else store = std::make_unique<platform::MemoryPreferenceStore>();
  {
    Game g(*store);
    g.Fill(2, 1, 5);
    const int frames = 60;  // one game second per iteration
    for (auto _ : state)
      for (int i = 0; i < frames; ++i) {
        g.world->Frame(kFrame);
        store->Flush();  // the frame's end, as the app commits it
      }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessRun<false>)->Name("BM_HeadlessRun/memory")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessRun<true>)->Name("BM_HeadlessRun/sqlite")->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
