#include "engine/core/Prefabs.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, PrefabFactory>& Registry() {
  static std::map<std::string, PrefabFactory> registry;
  return registry;
}

}  // namespace

void Prefabs::Register(const std::string& path, PrefabFactory factory) {
  if (path.empty()) throw PrefabError("prefab registration with an empty path");
  if (!factory) throw PrefabError("prefab \"" + path + "\" registered without a factory");
  Registry()[path] = std::move(factory);
}

void Prefabs::Unregister(const std::string& path) { Registry().erase(path); }

bool Prefabs::Has(const std::string& path) { return Registry().count(path) > 0; }

const PrefabFactory& Prefabs::Get(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) throw PrefabError("no prefab registered at \"" + path + "\"");
  return it->second;
}

std::vector<std::string> Prefabs::Paths() {
  std::vector<std::string> out;
  for (const auto& [p, f] : Registry()) out.push_back(p);
  return out;
}

void Prefabs::Clear() { Registry().clear(); }

}  // namespace engine
