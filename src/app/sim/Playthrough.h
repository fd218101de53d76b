#pragma once
// One seeded bot playthrough, headless, with everything a balance report needs.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct Milestone {
  int chapter = 1;
  std::string what;     // "level 5", "unlock Brain", "body complete", "skeleton complete", "chapter 2"
  double seconds = 0;   // game seconds since the run began
};

struct Sample {
  int chapter = 1;
  double seconds = 0;
  double coinLog10 = 0;  // log10 of blood coin (0 for none)
  int level = 1;
  int organs = 0;        // organ paths unlocked
  bool heartAttack = false;
};

struct ChapterTotals {
  int chapter = 1;
  double seconds = 0;             // how long the chapter took (or ran, if unfinished)
  bool finished = false;
  double heartAttackSeconds = 0;
  int heartAttacks = 0;
  int adsWatched = 0;             // rewarded and interstitial videos shown
  int boostsTaken = 0;
  int taps = 0, purchases = 0, repairs = 0, shocks = 0;
  int finalLevel = 1;
};

struct RunSettings {
  uint32_t seed = 1;
  int chapters = 1;
  double maxChapterSeconds = 8 * 3600.0;
  float frameSeconds = 1.0f / 60.0f;
  double sampleSeconds = 15.0;
  // The bot watches every boost offer's video, on a local ads service that fills every ad.
  bool takeOffers = false;
};

struct RunResult {
  uint32_t seed = 0;
  std::vector<Milestone> milestones;
  std::vector<Sample> samples;
  std::vector<ChapterTotals> chapters;
};

// Plays one run in this process (the game's managers are process-wide: one run per process).
RunResult PlayThrough(const RunSettings& settings);

// A run's result as text and back, for handing it from a worker process to the parent.
std::string Serialise(const RunResult& result);
RunResult Deserialise(const std::string& text);

}  // namespace sim
