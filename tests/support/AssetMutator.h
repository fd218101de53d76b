#pragma once
// The game's assets for tests that damage them: each asset's path under assets/ with the loader
// the game reads it with, and a seeded mutator that damages an asset's text the ways a careless
// edit, a bad merge or a broken disk would.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

struct AssetLoader {
  const char* path;  // under assets/, e.g. "config/BodyDataConfig.json"
  // Parses `text` as the game parses this asset, naming it `file`; throws what the loader throws.
  // On success, checks the loaded values against what the game relies on and returns the first
  // value that breaks it (empty when all are sound).
  std::function<std::string(const std::string& file, const std::string& text)> load;
};

// Every asset the game reads at start.
const std::vector<AssetLoader>& AssetLoaders();

std::string AssetDirectory();
std::string ReadAssetText(const std::string& path);

class AssetMutator {
 public:
  explicit AssetMutator(std::uint32_t seed) : rng_(seed) {}

  // One damaged version of `text` (a valid JSON asset); `what` says how it was damaged.
  std::string Mutate(const std::string& text, std::string& what);

 private:
  std::string MutateTree(nlohmann::json& root, std::string& what);
  std::string MutateText(std::string text, std::string& what);
  nlohmann::json* PickNode(nlohmann::json& root, std::string& path);
  nlohmann::json OddValue();
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  std::mt19937 rng_;
};

}  // namespace test
