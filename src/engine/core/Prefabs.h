#pragma once
// Prefabs: node trees built in code, registered under a resource path ("UI/PanelVeinConnector",
// "Prefabs/Manager/OrganDryManager"). World::Instantiate(path, parent) makes a node named after
// the last path segment and hands it to the factory, which adds components and children (reading
// assets as it needs). The registry is process-wide; registering a path again replaces it.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class World;
class Node;

using PrefabFactory = std::function<void(World& world, Node& root)>;

class PrefabError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Prefabs {
 public:
  // An empty path or empty factory throws PrefabError.
  static void Register(const std::string& path, PrefabFactory factory);
  static void Unregister(const std::string& path);
  static bool Has(const std::string& path);
  // The factory for a path; throws PrefabError naming the path when none is registered.
  static const PrefabFactory& Get(const std::string& path);
  static std::vector<std::string> Paths();
  static void Clear();
};

}  // namespace engine
