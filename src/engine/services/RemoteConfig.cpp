#include "engine/services/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

bool RemoteValue::AsBool() const {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

double RemoteValue::AsDouble() const {
  double value = 0.0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end) return 0.0;
  return value;
}

void NoRemoteConfig::SetDefaults(const std::vector<RemoteDefault>& defaults, std::function<void()> done) {
  for (const RemoteDefault& d : defaults) defaults_[d.key] = d.text;
  if (done) done();
}

RemoteValue NoRemoteConfig::GetValue(const std::string& key) const {
  auto it = defaults_.find(key);
  if (it == defaults_.end()) return {};
  return {RemoteValue::Source::Default, it->second};
}

}  // namespace engine
