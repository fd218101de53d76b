#include "engine/spatial/Layers.h"

#include <array>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {

namespace {
std::array<std::string, Layers::kCount> MakeDefaults() {
  std::array<std::string, Layers::kCount> names;
  names[0] = "Default";
  names[2] = "Ignore Raycast";
  names[5] = "UI";
  return names;
}
std::array<std::string, Layers::kCount>& Table() {
  static std::array<std::string, Layers::kCount> names = MakeDefaults();
  return names;
}
}  // namespace

void Layers::Define(int index, const std::string& name) {
  if (index < 0 || index >= kCount)
    throw std::invalid_argument("Layers::Define: layer " + std::to_string(index) + " is outside 0..31");
  if (name.empty()) throw std::invalid_argument("Layers::Define: layer " + std::to_string(index) + " needs a name");
  int existing = NameToLayer(name);
  if (existing == index) return;
  if (existing >= 0)
    throw std::invalid_argument("Layers::Define: \"" + name + "\" already names layer " + std::to_string(existing));
  Table()[index] = name;
}

int Layers::NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  const auto& t = Table();
  for (int i = 0; i < kCount; ++i)
    if (t[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int index) {
  if (index < 0 || index >= kCount) return {};
  return Table()[index];
}

void Layers::Reset() { Table() = MakeDefaults(); }

uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
  uint32_t mask = 0;
  for (const auto& n : names) {
    int layer = Layers::NameToLayer(n);
    if (layer < 0) Log::Warning("LayerMask::GetMask: no layer is named \"" + n + "\"");
    else mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
