#pragma once
// Command-line options of the heartflow executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/services/Log.h"

namespace app {

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  uint32_t seed = 5489u;
  float fixedDt = 1.0f / 60.0f;
  std::optional<double> seconds;       // game seconds to run, then exit
  std::string flavour = "normal";      // publish | cheat | nocheat | normal
  std::optional<std::string> play;     // play script file
  std::optional<std::string> stateOut;
  // Writes the session's presses, drags and keys, with their game times, as a play script.
  std::optional<std::string> record;
  bool autoplay = false;               // the bot plays the game
  std::optional<std::string> screenshot;
  // "sqlite": the save store in the data directory. "memory": a store in memory that starts from
  // a copy of the saved progress (if any) and writes nothing back, for runs that need no saving.
  std::string store = "sqlite";
  engine::LogLevel logLevel = engine::LogLevel::Info;  // the least important level logged
  // The window's size in pixels, or headless the pictures' size; the canvas is fitted into it.
  // Unset: a 450 x 800 window, 720 x 1280 headless pictures.
  std::optional<std::pair<int, int>> windowSize;
};

// "WxH" in whole pixels, each from 90 to 8192; nothing for any other text.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

// Parses argv. Returns the options, or an exit code when the process should stop at once
// (0 after --help, 2 after a bad option, with a one-line error on stderr).
struct ParseResult {
  Options options;
  std::optional<int> exitCode;
};
ParseResult ParseOptions(int argc, char** argv);

}  // namespace app
