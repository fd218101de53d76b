// Drawing a windowed mid-game frame with SDL's software renderer (run under Xvfb:
// `xvfb-run -a bench/bench_render_frame`, or bench/render_cpu.sh, which also measures the game).
//
// The scene: a returning player with every organ path holding five level-3 veins and drops in
// flight (the full load of bench_circulation), in the default 450 x 800 window. Two seconds of
// consecutive frames' draw lists are recorded once, then drawn over and over, so the renderer
// sees what it sees in play: most of the picture as it was, drops a little further along, a few
// shapes changing.
//  - BM_BuildDrawList: the engine's draw list of one frame (the world is not advanced).
//  - BM_DrawFrame/direct: every shape rasterised by SDL, the whole picture every frame.
//  - BM_DrawFrame/cached: the shape cache on, the whole picture every frame (the old path).
//  - BM_DrawFrame/changes: the shape cache on, redrawing only what changed (the default for the
//    software renderer).
//  - BM_DrawAndPresent/cached and /changes: the same plus the present to the X server (the whole
//    window, or only the changed boxes).
// Draw times include SDL's queued work (the renderer is flushed). The ratios old / new are
// printed at the end. `bench_render_frame --screenshots DIR` writes the frame each way instead.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/DrawListBuilder.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameManager.h"
#include "game/save/ProfileManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/window/Window.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRecordedFrames = 120;

struct Scene {
  Scene() {
    // A returning player: no opening scene.
    store.SetString("ResourseSave", R"({"IsChangeData":false,"firstGame":false,"noAds":false})");
    world = std::make_unique<engine::World>(42);
    world->services().SetStore(&store);
    manager = &game::BootGame(*world);
    for (int i = 0; i < 100 && !manager->StartUpDone(); ++i) world->Frame(kFrame);
    auto& save = game::ProfileManager::Instance().playerData.bodyDataSave;
    for (game::BodyPathType organ : game::kOrganPaths) {
      save.AddBodyPath(organ);
      for (int i = 0; i < 5; ++i) {
        save.LevelUpVeinLevel();
        save.AddVens(organ);
      }
      for (auto& v : save.vensSaves)
        if (v.bodyType == organ) v.level.assign(5, 3);
    }
    save.IsMarkChangeData();
    save.SaveData();
    game::HeartPath& heart = *manager->bodyManager->heartPath;
    heart.InitVeins();
    heart.bloodCountSetting = heart.bloodCount = 1e9f;
    for (int i = 0; i < 300; ++i) world->Frame(kFrame);  // drops in flight on every vein

    platform::WindowOptions options;
    options.renderer = platform::RendererChoice::Software;
    window = std::make_unique<platform::Window>(options);
    for (int i = 0; i < kRecordedFrames; ++i) {
      world->Frame(kFrame);
      frames.push_back(engine::BuildDrawList(*world));
    }
  }
  SDL_Renderer* Renderer() const { return SDL_GetRenderer(window->Handle()); }

  platform::MemoryPreferenceStore store;
  std::unique_ptr<engine::World> world;
  game::GameManager* manager = nullptr;
  std::unique_ptr<platform::Window> window;
  std::vector<engine::DrawList> frames;
  engine::Input input;
  double directMs = 0, cachedMs = 0;
};

Scene* TheScene() {
  static Scene* scene = [] {
    try {
      return new Scene();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "render_frame: %s\n", e.what());
      return static_cast<Scene*>(nullptr);
    }
  }();
  return scene;
}

void BM_BuildDrawList(benchmark::State& state) {
  Scene* s = TheScene();
  if (!s) return state.SkipWithError("no window (run under xvfb-run)");
  size_t commands = 0;
  for (auto _ : state) {
    engine::DrawList list = engine::BuildDrawList(*s->world);
    commands = list.Size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

enum class Path { Direct, Cached, Changes };

void UsePath(platform::DrawListRenderer& drawer, Path path) {
  drawer.SetShapeCache(path != Path::Direct);
  drawer.SetRedrawChangesOnly(path == Path::Changes);
}

void DrawFrames(benchmark::State& state, Path path, bool present) {
  Scene* s = TheScene();
  if (!s) return state.SkipWithError("no window (run under xvfb-run)");
  platform::DrawListRenderer& drawer = s->window->Drawer();
  UsePath(drawer, path);
  // One pass over the recording first, so the cache holds what a running game's would.
  for (const engine::DrawList& list : s->frames) drawer.Draw(list);
  SDL_RenderFlush(s->Renderer());
  size_t i = 0;
  long hits = 0, shapes = 0, boxes = 0;
  double area = 0;
  for (auto _ : state) {
    s->window->PollEvents(s->input);
    const platform::RenderStats stats = drawer.Draw(s->frames[i++ % s->frames.size()]);
    if (present) s->window->PresentChanges();
    else SDL_RenderFlush(s->Renderer());
    hits += stats.cachedShapes;
    shapes += stats.shapes;
    boxes += stats.boxes;
    area += static_cast<double>(stats.area) / (1080.0 * 1920.0);
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["shapes"] = static_cast<double>(shapes) / frames;
  state.counters["from_cache"] = static_cast<double>(hits) / frames;
  state.counters["boxes"] = static_cast<double>(boxes) / frames;
  state.counters["redrawn"] = area / frames;
  if (auto* cache = drawer.Shapes()) state.counters["cache_MB"] = static_cast<double>(cache->Bytes()) / (1 << 20);
  UsePath(drawer, Path::Changes);
}

void BM_DrawFrame_Direct(benchmark::State& state) { DrawFrames(state, Path::Direct, false); }
void BM_DrawFrame_Cached(benchmark::State& state) { DrawFrames(state, Path::Cached, false); }
void BM_DrawFrame_Changes(benchmark::State& state) { DrawFrames(state, Path::Changes, false); }
void BM_DrawAndPresent_Cached(benchmark::State& state) { DrawFrames(state, Path::Cached, true); }
void BM_DrawAndPresent_Changes(benchmark::State& state) { DrawFrames(state, Path::Changes, true); }
BENCHMARK(BM_DrawFrame_Direct)->Name("BM_DrawFrame/direct")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawFrame_Cached)->Name("BM_DrawFrame/cached")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawFrame_Changes)->Name("BM_DrawFrame/changes")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawAndPresent_Cached)->Name("BM_DrawAndPresent/cached")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawAndPresent_Changes)->Name("BM_DrawAndPresent/changes")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints direct / cached from the two draw runs' real time per frame (the fastest repetition).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The fastest repetition of each: the machine is shared, so slower runs are other work.
    for (const Run& r : runs) {
      if (r.error_occurred || r.iterations == 0 || r.run_type != Run::RT_Iteration) continue;
      const double ms = r.GetAdjustedRealTime();
      auto keep = [ms](double& best) { best = best > 0 ? std::min(best, ms) : ms; };
      const std::string name = r.benchmark_name();
      if (name.rfind("BM_DrawFrame/direct", 0) == 0) keep(direct_);
      if (name.rfind("BM_DrawFrame/cached", 0) == 0) keep(cached_);
      if (name.rfind("BM_DrawFrame/changes", 0) == 0) keep(changes_);
      if (name.rfind("BM_DrawAndPresent/cached", 0) == 0) keep(presentCached_);
      if (name.rfind("BM_DrawAndPresent/changes", 0) == 0) keep(presentChanges_);
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (direct_ > 0 && cached_ > 0 && changes_ > 0)
      std::printf("software renderer, mid-game frame: direct %.2f ms, cached %.2f ms, changes only %.2f ms; "
                  "cached / changes %.1fx, direct / changes %.1fx\n",
                  direct_, cached_, changes_, cached_ / changes_, direct_ / changes_);
    if (presentCached_ > 0 && presentChanges_ > 0)
      std::printf("with the present: cached %.2f ms, changes only %.2f ms, ratio %.1fx\n", presentCached_,
                  presentChanges_, presentCached_ / presentChanges_);
  }

 private:
  double direct_ = 0, cached_ = 0, changes_ = 0, presentCached_ = 0, presentChanges_ = 0;
};

}  // namespace

// --screenshots DIR: writes the last recorded frame each way, after the recording has been drawn
// that way from the start (so the changes-only picture is the sum of 120 frames' changes):
// DIR/direct.png, DIR/cached.png and DIR/changes.png, to compare.
int WriteScreenshots(const std::string& dir) {
  Scene* s = TheScene();
  if (!s) return 1;
  platform::DrawListRenderer& drawer = s->window->Drawer();
  const std::pair<Path, const char*> paths[] = {{Path::Direct, "direct"}, {Path::Cached, "cached"}, {Path::Changes, "changes"}};
  for (const auto& [path, name] : paths) {
    UsePath(drawer, path);
    if (auto* cache = drawer.Shapes()) cache->Clear();
    for (size_t i = 0; i + 1 < s->frames.size(); ++i) drawer.Draw(s->frames[i]);
    s->window->Screenshot(s->frames.back(), dir + "/" + name + ".png");
  }
  UsePath(drawer, Path::Changes);
  std::printf("wrote %s/direct.png, cached.png and changes.png\n", dir.c_str());
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--screenshots") return WriteScreenshots(argv[2]);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
