#include "app/heartflow/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

ParseResult ParseOptions(int argc, char** argv) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli{"Heartflow: an idle and clicker game about the circulation of the human body."};
  cli.set_help_flag("-h,--help", "Show this help and exit");

  std::string dataDir;
  double seconds = -1;
  std::string play, stateOut, screenshot;
  cli.add_flag("--headless", o.headless, "Run without a window (tests, automation, balancing)");
  cli.add_option("--data-dir", dataDir, "Directory of the save store and log (default $XDG_DATA_HOME/heartflow)");
  cli.add_option("--seed", o.seed, "Seed of the random source")->check(CLI::NonNegativeNumber);
  cli.add_option("--fixed-dt", o.fixedDt, "Seconds per frame of a headless run (default 1/60)")
      ->check(CLI::Range(0.0001f, 1.0f));
  cli.add_option("--seconds", seconds, "Run this many seconds of game time, then exit")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--flavour", o.flavour, "Build flavour: publish, cheat, nocheat or normal")
      ->check(CLI::IsMember({"publish", "cheat", "nocheat", "normal"}, CLI::ignore_case));
  cli.add_option("--play", play, "Play script: wait S, tap NAME, drag FROM TO, key K, screenshot FILE, state FILE")
      ->check(CLI::ExistingFile);
  cli.add_option("--state-out", stateOut, "Write a JSON snapshot of the game's state at exit");
  cli.add_option("--screenshot", screenshot, "Write a PNG of the last frame at exit");
  cli.add_option("--store", o.store,
                 "Save store: sqlite (the data directory's, default) or memory (starts from a copy of the "
                 "saved progress and saves nothing)")
      ->check(CLI::IsMember({"sqlite", "memory"}, CLI::ignore_case));

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    result.exitCode = 0;
    return result;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "heartflow: %s (see heartflow --help)\n", e.what());
    result.exitCode = 2;
    return result;
  }
  for (auto& c : o.flavour) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& c : o.store) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!dataDir.empty()) o.dataDir = dataDir;
  if (seconds >= 0) o.seconds = seconds;
  if (!play.empty()) o.play = play;
  if (!stateOut.empty()) o.stateOut = stateOut;
  if (!screenshot.empty()) o.screenshot = screenshot;
  return result;
}

}  // namespace app
