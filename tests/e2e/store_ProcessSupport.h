#pragma once
// Running the real heartflow executable from a test: a seeded mid-game data directory, starting
// the game in the background and reading what it left behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/SqlitePreferenceStore.h"

namespace store_test {

// A player with veins on two organs and a full stock, so coin flows from the first second.
inline void SeedMidGame(const std::filesystem::path& dir) {
  platform::SqlitePreferenceStore store(dir);
  store.SetString("ResourseSave", R"({"IsChangeData":false,"firstGame":false,"noAds":false})");
  nlohmann::json body = {
      {"IsChangeData", false},
      {"vensSaves", {{{"bodyType", 1}, {"level", {1, 1}}}, {{"bodyType", 5}, {"level", {2}}}}},
      {"chapter", 1},
      {"currentLevel", 5},
      {"profitAmount", 2.0},
      {"bloodCoin", {{"value", 100.0}, {"exp", 0}}},
      {"levelBloodSave", 10},
      {"levelVeinSave", 3},
      {"nextBodyPath", 6},
  };
  store.SetString("BodyDataSave", body.dump());
}

// Starts `heartflow --headless --data-dir DIR extra...` with its output in DIR/run-N.log.
inline pid_t StartGame(const std::filesystem::path& dir, const std::vector<std::string>& extra, const std::string& log) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  std::vector<std::string> args = {HF_HEARTFLOW_EXE, "--headless", "--data-dir", dir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

inline int WaitExit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace store_test
