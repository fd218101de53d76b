#include "platform/store/MemoryPreferenceStore.h"

namespace platform {

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::optional<engine::PrefType> MemoryPreferenceStore::TypeOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  switch (it->second.index()) {
    case 0: return engine::PrefType::String;
    case 1: return engine::PrefType::Int;
    default: return engine::PrefType::Float;
  }
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

int MemoryPreferenceStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  ++writes_;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  ++writes_;
}

void MemoryPreferenceStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  ++writes_;
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  ++writes_;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

}  // namespace platform
