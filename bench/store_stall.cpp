// The store's share of a long run: one game hour (216,000 frames of 1/60 s) of the real game on
// the SQLite store, seeded with a mid-game save, ending every frame as a window does (the
// strictest cadence; headless gathers more frames per hand-over). Prints, over the frames that
// wrote records, the slowest and the 99.9th percentile time the frame's end took (EndFrame, the
// only store call of the frame that is not a read or write in memory), how many frames the store
// held up for more than 2 ms, and the longest commit on the store's commit thread. On a
// shared machine threads stall now and then whatever they do; a control that spends each commit's
// CPU time on the CPU alone, right after it, shows how much of the slow tail is the machine's.
//
// Usage: bench_store_stall [game-seconds=3600]. Target: slowest commit <= 2 ms, no frame stalled.
#include <algorithm>
#include <chrono>
#include <ctime>

#include <sys/resource.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameManager.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// This thread's CPU time: a slow commit that used little of it was waiting (for the disk, or
// for a core on a busy machine), not working.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The end of the golden one-hour session: a mid-game save, as the speed benchmark uses.
void SeedMidGame(engine::IPreferenceStore& store) {
  const auto file = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/e2e/golden/one_hour_records.json";
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "store_stall: cannot read %s\n", file.c_str());
    std::exit(1);
  }
  const nlohmann::json golden = nlohmann::json::parse(in);
  for (const auto& [key, record] : golden.at("records").items()) store.SetString(key, record.dump());
  store.Flush();
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "heartflow-bench-store-stall";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::vector<double> commits, controls;
  double longestCommitMs = 0;
  long commitsWithWrites = 0;
  struct {
    double wall = 0, cpu = 0;
    long waited = 0, preempted = 0;  // voluntary and involuntary context switches
  } slowest;
  double worstFrameMs = 0;
  {
    platform::SqlitePreferenceStore store(dir);
    SeedMidGame(store);
    engine::World world(7);
    world.services().SetStore(&store);
    game::BootGame(world);
    const float dt = 1.0f / 60.0f;
    const long frames = static_cast<long>(seconds * 60.0);
    commits.reserve(static_cast<size_t>(frames));
    for (long i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      world.Frame(dt);
      const size_t pending = store.PendingCount();
      const auto t1 = Clock::now();
      const double cpu1 = ThreadCpuMs();
      rusage u1{}, u2{};
      getrusage(RUSAGE_THREAD, &u1);
      store.EndFrame();
      getrusage(RUSAGE_THREAD, &u2);
      const double cpu2 = ThreadCpuMs();
      const auto t2 = Clock::now();
      if (pending == 0) continue;  // nothing to commit: Flush returns at once
      ++commitsWithWrites;
      commits.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      // The control: the same CPU time spent on nothing but the CPU, right after. A machine that
      // stalls its threads stalls this one as often as the commit.
      {
        const auto c0 = Clock::now();
        const double cpuStart = ThreadCpuMs();
        while (ThreadCpuMs() - cpuStart < cpu2 - cpu1) {
        }
        controls.push_back(std::chrono::duration<double, std::milli>(Clock::now() - c0).count());
      }
      if (commits.back() > slowest.wall)
        slowest = {commits.back(), cpu2 - cpu1, u2.ru_nvcsw - u1.ru_nvcsw, u2.ru_nivcsw - u1.ru_nivcsw};
      if (i >= 600) worstFrameMs = std::max(worstFrameMs, std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    longestCommitMs = static_cast<double>(store.LongestCommit().count()) / 1e3;
  }
  std::filesystem::remove_all(dir);
  if (commits.empty()) return 1;
  std::vector<double> sorted = commits;
  std::sort(sorted.begin(), sorted.end());
  const auto pct = [&](double p) { return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))]; };
  const auto over2ms = [](const std::vector<double>& v) { return std::count_if(v.begin(), v.end(), [](double ms) { return ms > 2.0; }); };
  const long stalled = over2ms(commits);
  std::printf("game seconds %.0f, frames %zu, frames with record writes %ld\n", seconds, static_cast<size_t>(seconds * 60.0), commitsWithWrites);
  std::printf("the frame's end (EndFrame: the hand-over of its writes): median %.3f ms, p99 %.3f ms, p99.9 %.3f ms, slowest %.3f ms (target <= 2 ms)\n",
              pct(0.5), pct(0.99), pct(0.999), sorted.back());
  std::printf("the slowest frame end used %.3f ms of CPU in its %.3f ms; it blocked %ld times and was preempted %ld times\n",
              slowest.cpu, slowest.wall, slowest.waited, slowest.preempted);
  std::printf("frames the store held up more than 2 ms: %ld; slowest frame with writes after the first 10 s %.3f ms\n", stalled, worstFrameMs);
  std::printf("the longest commit on the commit thread: %.3f ms (what a kill can lose beyond the frames not handed over)\n",
              longestCommitMs);
  std::printf("control, the same CPU time without the store: slowest %.3f ms, %ld over 2 ms\n",
              *std::max_element(controls.begin(), controls.end()), over2ms(controls));
  return 0;
}
