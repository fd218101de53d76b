// Seeded mutations of the real assets (bit flips, truncations, invalid UTF-8, numbers beyond
// double range, deep nesting, wrong types, huge and tiny numbers, removed, renamed and repeated
// members): every case either loads to values the game can use, or fails with an AssetError
// naming the file on one line. Nothing else may escape, nothing may crash or hang.
//
// HF_ASSET_FUZZ_CASES and HF_ASSET_FUZZ_SEED change the number of cases and the seed for a
// longer run on demand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/AssetMutator.h"
#include "game/foundation/AssetError.h"

namespace {

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return end != nullptr && *end == '\0' && n > 0 ? n : fallback;
}

TEST(AssetFuzz, DamagedAssetsLoadSoundOrStopNamingTheFile) {
  const long cases = EnvNumber("HF_ASSET_FUZZ_CASES", 3000);
  const auto seed = static_cast<std::uint32_t>(EnvNumber("HF_ASSET_FUZZ_SEED", 20261223));
  test::AssetMutator mutator(seed);
  const auto& loaders = test::AssetLoaders();
  std::vector<std::string> originals;
  for (const auto& l : loaders) originals.push_back(test::ReadAssetText(l.path));

  long loaded = 0;
  long refused = 0;
  int failures = 0;
  for (long i = 0; i < cases && failures < 10; ++i) {
    const std::size_t which = static_cast<std::size_t>(i) % loaders.size();
    const test::AssetLoader& loader = loaders[which];
    const std::string file = std::string("assets/") + loader.path;
    // One to three damages on top of each other.
    std::string text = originals[which];
    std::string how;
    const int rounds = 1 + static_cast<int>(i % 3 == 2) + static_cast<int>(i % 7 == 6);
    for (int r = 0; r < rounds; ++r) {
      std::string what;
      std::string next;
      try {
        next = mutator.Mutate(text, what);
      } catch (const std::exception&) {
        break;  // the earlier damage left no tree to damage further; test what there is
      }
      text = std::move(next);
      how += (how.empty() ? "" : "; ") + what;
    }
    const std::string label = "case " + std::to_string(i) + " (seed " + std::to_string(seed) + "), " + file + ": " + how;
    try {
      const std::string unsound = loader.load(file, text);
      ++loaded;
      if (!unsound.empty()) {
        ++failures;
        ADD_FAILURE() << label << ": loaded, but " << unsound;
      }
    } catch (const game::AssetError& e) {
      ++refused;
      const std::string message = e.what();
      if (e.file() != file || message.find('\n') != std::string::npos || message.size() > 1200) {
        ++failures;
        ADD_FAILURE() << label << ": the error does not name the file on one line: " << message;
      }
    } catch (const std::exception& e) {
      ++failures;
      ADD_FAILURE() << label << ": threw something else than AssetError: " << e.what();
    }
  }
  std::printf("asset fuzz: %ld cases, %ld loaded, %ld refused\n", cases, loaded, refused);
  // The mutations reach both outcomes, or the test would prove little.
  EXPECT_GT(loaded, cases / 50) << "loaded " << loaded << ", refused " << refused;
  EXPECT_GT(refused, cases / 2) << "loaded " << loaded << ", refused " << refused;
}

}  // namespace
