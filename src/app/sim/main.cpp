// heartflow-sim: seeded bot playthroughs of the real game, headless and in parallel, written out
// as CSV tables, SVG plots and a summary for designers. Same seed, same result.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/sim/Playthrough.h"
#include "app/sim/Report.h"
#include "engine/Log.h"
#include "game/foundation/AssetError.h"
#include "game/save/DataConfig.h"
#include "platform/files/AssetDirectory.h"

namespace {

void Progress(int done, int total) {
  const int width = 40;
  const int filled = total > 0 ? done * width / total : width;
  std::fprintf(stderr, "\r[%s%s] %d/%d runs", std::string(filled, '#').c_str(), std::string(width - filled, '.').c_str(),
               done, total);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "heartflow-sim: plays the game with the auto-play bot, headless, seeded, one playthrough per worker process "
      "on every core, and writes per chapter the game time to each level, organ unlock, body and skeleton "
      "completion, coin and level over time, time in heart attack, boosts and ads, as CSV tables (milestones.csv, "
      "samples.csv, chapters.csv), SVG plots (milestones.svg, coin.svg, level.svg, heart_attack.svg) and "
      "report.md in the output directory. Run i plays with seed S + i; the same options give the same files."};
  int runs = 20, chapters = 1, jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  uint32_t seed = 1;
  double maxHours = 8, frameSeconds = 1.0 / 60.0;
  bool takeOffers = false;
  std::string out;
  cli.add_option("--runs", runs, "Playthroughs to run (1 to 10000)")->check(CLI::Range(1, 10000));
  cli.add_option("--chapters", chapters, "Chapters each playthrough plays (1 to 20)")->check(CLI::Range(1, 20));
  cli.add_option("--seed", seed, "Seed of the first run; run i uses seed + i");
  cli.add_option("--out", out, "Directory for the report (created if missing)")->required();
  cli.add_option("--jobs", jobs, "Worker processes at once (default: the machine's cores)")->check(CLI::Range(1, 1024));
  cli.add_option("--max-hours", maxHours, "Game hours after which an unfinished chapter is given up (default 8)")
      ->check(CLI::Range(0.01, 1000.0));
  cli.add_flag("--offers", takeOffers,
               "The bot watches the video of every boost offer, on a local ads service that fills every ad "
               "(videos of 30 s, interstitials of 15 s); without it the bot takes no offers and no ads play");
  cli.add_option("--fixed-dt", frameSeconds, "Seconds per frame (default 1/60, as the game plays)")
      ->check(CLI::Range(0.001, 0.1));
  CLI11_PARSE(cli, argc, argv);

  engine::Log::SetLevel(engine::LogLevel::Error);
  try {
    const auto assets = platform::FindAssetDirectory({.executableDir = platform::ExecutableDirectory(),
                                                      .installedRelative = HF_INSTALLED_ASSETS,
                                                      .overrideDir = std::getenv("HEARTFLOW_ASSETS")});
    game::DataConfig::SetAssetRoot(assets.string());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "heartflow-sim: %s\n", e.what());
    return 5;
  }
  const std::filesystem::path dir(out);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "heartflow-sim: --out %s: cannot make the directory (%s)\n", out.c_str(), ec.message().c_str());
    return 2;
  }
  // The assets are read once here, so a broken one stops the simulator before any worker starts.
  try {
    game::DataConfig::Shared();
  } catch (const game::AssetError& e) {
    std::fprintf(stderr, "heartflow-sim: %s\n", e.what());
    return 5;
  }

  // One process per run: the game's managers are process-wide, and a worker that crashes loses
  // only its own run.
  std::map<pid_t, int> running;
  std::vector<bool> ok(runs, false);
  int next = 0, done = 0;
  Progress(0, runs);
  auto partFile = [&](int i) { return dir / (".run-" + std::to_string(i) + ".json"); };
  while (done < runs) {
    while (next < runs && static_cast<int>(running.size()) < jobs) {
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid < 0) {
        std::perror("heartflow-sim: fork");
        return 1;
      }
      if (pid == 0) {
        int code = 0;
        try {
          const sim::RunResult r = sim::PlayThrough({.seed = seed + static_cast<uint32_t>(next),
                                                     .chapters = chapters,
                                                     .maxChapterSeconds = maxHours * 3600.0,
                                                     .frameSeconds = static_cast<float>(frameSeconds),
                                                     .takeOffers = takeOffers});
          std::ofstream f(partFile(next));
          f << sim::Serialise(r);
          code = f ? 0 : 3;
        } catch (const std::exception& e) {
          std::fprintf(stderr, "\nheartflow-sim: run %d: %s\n", next, e.what());
          code = 4;
        }
        std::_Exit(code);
      }
      running[pid] = next++;
    }
    int status = 0;
    const pid_t pid = ::wait(&status);
    if (pid < 0) break;
    auto it = running.find(pid);
    if (it == running.end()) continue;
    ok[it->second] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok[it->second]) std::fprintf(stderr, "\nheartflow-sim: run %d (seed %u) failed\n", it->second, seed + it->second);
    running.erase(it);
    Progress(++done, runs);
  }
  std::fputc('\n', stderr);

  std::vector<sim::RunResult> results;
  for (int i = 0; i < runs; ++i) {
    if (!ok[i]) continue;
    std::ifstream f(partFile(i));
    std::stringstream ss;
    ss << f.rdbuf();
    results.push_back(sim::Deserialise(ss.str()));
    std::filesystem::remove(partFile(i), ec);
  }
  try {
    sim::WriteReport(dir, results, chapters);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "heartflow-sim: %s\n", e.what());
    return 1;
  }
  std::printf("%zu of %d runs written to %s\n", results.size(), runs, dir.string().c_str());
  return static_cast<int>(results.size()) == runs ? 0 : 1;
}
