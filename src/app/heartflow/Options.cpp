#include "app/heartflow/Options.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/heartflow/OutputFile.h"
#include "engine/Log.h"

namespace app {
namespace {

// The whole text is a number (no NaN; infinities are left for the caller to refuse).
std::optional<double> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || std::isnan(v) || errno == ERANGE) return std::nullopt;
  return v;
}

// A whole number without sign, exponent or fraction.
std::optional<uint64_t> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::strtoull(text.c_str(), nullptr, 10);
}

}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  auto w = WholeNumber(text.substr(0, x));
  auto h = WholeNumber(text.substr(x + 1));
  if (!w || !h || *w < 90 || *w > 8192 || *h < 90 || *h > 8192) return std::nullopt;
  return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}

ParseResult ParseOptions(int argc, char** argv) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli{"Heartflow: an idle and clicker game about the circulation of the human body."};
  cli.set_help_flag("-h,--help", "Show this help and exit");
  cli.set_version_flag("--version", std::string("heartflow ") + HF_VERSION, "Show the version and exit");

  // Numbers are taken as text and checked here, so a bad one is refused with its range in words.
  std::string dataDir, seed, fixedDt, seconds, logLevel;
  std::string play, stateOut, screenshot, windowSize, record;
  cli.add_flag("--headless", o.headless, "Run without a window (tests, automation, balancing)");
  auto* dataDirOpt = cli.add_option("--data-dir", dataDir, "Directory of the save store and log (default $XDG_DATA_HOME/heartflow)")
                         ->type_name("DIR");
  cli.add_option("--seed", seed, "Seed of the random source (0 to 4294967295)")->type_name("N");
  cli.add_option("--fixed-dt", fixedDt, "Seconds per frame of a headless run (0.0001 to 1; default 1/60)")
      ->type_name("S");
  cli.add_option("--seconds", seconds, "Run this many seconds of game time, then exit")->type_name("S");
  cli.add_option("--flavour", o.flavour, "Build flavour: publish, cheat, nocheat or normal")
      ->check(CLI::IsMember({"publish", "cheat", "nocheat", "normal"}, CLI::ignore_case));
  cli.add_option("--play", play, "Play script: wait S, wait-for NAME S, tap NAME, tap-if NAME, drag FROM TO, press AT, "
                                 "move TO, release, key K, screenshot FILE, state FILE")
      ->check(CLI::ExistingFile);
  auto* recordOpt = cli.add_option("--record", record,
                                   "Write the session's presses, drags and keys as a play script; replay it "
                                   "with --play FILE and the same --seed (recording runs at the fixed frame time)")
                       ->type_name("FILE");
  cli.add_flag("--autoplay", o.autoplay, "The auto-play bot plays the game");
  auto* stateOutOpt = cli.add_option("--state-out", stateOut, "Write a JSON snapshot of the game's state at exit")
                          ->type_name("FILE");
  auto* screenshotOpt = cli.add_option("--screenshot", screenshot, "Write a PNG of the last frame at exit")
                            ->type_name("FILE");
  cli.add_option("--log-level", logLevel,
                 "Least important log lines kept: debug, info (default), warning or error; "
                 "the terminal shows warnings and errors only")
      ->type_name("LEVEL");
  cli.add_option("--store", o.store,
                 "Save store: sqlite (the data directory's, default) or memory (starts from a copy of the "
                 "saved progress and saves nothing)")
      ->check(CLI::IsMember({"sqlite", "memory"}, CLI::ignore_case));
  cli.add_option("--window-size", windowSize,
                 "Window size in pixels, WxH (headless: the pictures' size); default 450x800, headless 720x1280")
      ->type_name("WxH");

  auto bad = [&](const std::string& line) {
    std::fprintf(stderr, "heartflow: %s (see heartflow --help)\n", line.c_str());
    result.exitCode = 2;
    return result;
  };
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    result.exitCode = 0;
    return result;
  } catch (const CLI::CallForVersion&) {
    std::printf("heartflow %s\n", HF_VERSION);
    result.exitCode = 0;
    return result;
  } catch (const CLI::ParseError& e) {
    return bad(e.what());
  }
  for (auto& c : o.flavour) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& c : o.store) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

  if (dataDirOpt->count() > 0) {
    if (dataDir.empty()) return bad("--data-dir must name a directory; it is empty");
    o.dataDir = dataDir;
  }
  if (!seed.empty()) {
    auto v = WholeNumber(seed);
    if (!v || *v > UINT32_MAX) return bad("--seed must be a whole number from 0 to 4294967295, not \"" + seed + "\"");
    o.seed = static_cast<uint32_t>(*v);
  }
  if (!fixedDt.empty()) {
    // Below a ten-thousandth of a second a headless run would crawl; above one second the game
    // skips whole beats.
    auto v = Number(fixedDt);
    if (!v || !(*v >= 0.0001 && *v <= 1.0))
      return bad("--fixed-dt must be a number of seconds from 0.0001 to 1, not \"" + fixedDt + "\"");
    o.fixedDt = static_cast<float>(*v);
  }
  if (!seconds.empty()) {
    auto v = Number(seconds);
    if (!v || !std::isfinite(*v) || *v < 0)
      return bad("--seconds must be a number of game seconds, 0 or more and finite, not \"" + seconds + "\"");
    o.seconds = *v;
  }
  if (!logLevel.empty()) {
    auto level = engine::LogLevelFromName(logLevel);
    if (!level) return bad("--log-level must be debug, info, warning or error, not \"" + logLevel + "\"");
    o.logLevel = *level;
  }
  if (!windowSize.empty()) {
    o.windowSize = ParseWindowSize(windowSize);
    if (!o.windowSize)
      return bad("--window-size must be WIDTHxHEIGHT in whole pixels from 90 to 8192, like 450x1000, not \"" +
                 windowSize + "\"");
  }
  if (!play.empty()) o.play = play;
  // Outputs go only to a regular file or a new path: checked now, so a long run does not end by
  // refusing, and again when writing.
  for (auto [opt, text, field] : {std::tuple{stateOutOpt, &stateOut, &o.stateOut},
                                  std::tuple{screenshotOpt, &screenshot, &o.screenshot},
                                  std::tuple{recordOpt, &record, &o.record}}) {
    if (opt->count() == 0) continue;
    if (text->empty()) return bad(opt->get_name() + " must name a file; it is empty");
    if (auto problem = OutputPathProblem(*text))
      return bad(opt->get_name() + " " + *text + ": it " + *problem + "; give a regular file or a new path");
    *field = *text;
  }
  return result;
}

}  // namespace app
