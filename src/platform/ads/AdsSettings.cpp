#include "platform/ads/AdsSettings.h"

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace platform {
namespace {

constexpr const char* kFile = "ads.json";

std::string RandomHex(std::mt19937_64& gen, int chars) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < chars; ++i) out += kDigits[gen() % 16];
  return out;
}

void Fallback(const std::string& field, const std::string& why) {
  engine::Log::Warning("ads.json: " + field + " " + why + "; using the default");
}

void ReadId(const nlohmann::json& j, const char* field, std::string& out) {
  if (!j.contains(field)) return Fallback(field, "is missing");
  const auto& v = j[field];
  // The value itself is never logged: it is a key or an identifier.
  if (!v.is_string() || v.get<std::string>().empty()) return Fallback(field, "is not a non-empty text");
  out = v.get<std::string>();
}

void ReadNumber(const nlohmann::json& j, const char* field, double lo, double hi, double& out) {
  if (!j.contains(field)) return Fallback(field, "is missing");
  const auto& v = j[field];
  if (!v.is_number()) return Fallback(field, "is not a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) {
    std::ostringstream range;
    range << "is " << d << ", outside " << lo << " to " << hi;
    return Fallback(field, range.str());
  }
  out = d;
}

}  // namespace

AdsSettings AdsSettings::Defaults() {
  std::random_device device;
  std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
  AdsSettings s;
  s.sdkKey = RandomHex(gen, 40);
  s.interstitialAdUnitId = RandomHex(gen, 16);
  s.rewardedAdUnitId = RandomHex(gen, 16);
  s.bannerAdUnitId = RandomHex(gen, 16);
  s.appOpenAdUnitId = RandomHex(gen, 16);
  return s;
}

std::string AdsSettingsText(const AdsSettings& s) {
  nlohmann::ordered_json j;
  j["sdkKey"] = s.sdkKey;
  j["interstitialAdUnitId"] = s.interstitialAdUnitId;
  j["rewardedAdUnitId"] = s.rewardedAdUnitId;
  j["bannerAdUnitId"] = s.bannerAdUnitId;
  j["appOpenAdUnitId"] = s.appOpenAdUnitId;
  j["fillRate"] = s.fillRate;
  j["loadSeconds"] = s.loadSeconds;
  j["interstitialSeconds"] = s.interstitialSeconds;
  j["rewardedSeconds"] = s.rewardedSeconds;
  j["interstitialRevenue"] = s.interstitialRevenue;
  j["rewardedRevenue"] = s.rewardedRevenue;
  j["bannerRevenue"] = s.bannerRevenue;
  return j.dump(2) + "\n";
}

AdsSettings ParseAdsSettings(const std::string& text, const AdsSettings& defaults) {
  AdsSettings s = defaults;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Warning("ads.json: not a JSON object; using the defaults");
    return s;
  }
  ReadId(j, "sdkKey", s.sdkKey);
  ReadId(j, "interstitialAdUnitId", s.interstitialAdUnitId);
  ReadId(j, "rewardedAdUnitId", s.rewardedAdUnitId);
  ReadId(j, "bannerAdUnitId", s.bannerAdUnitId);
  // Files written before app-open ads lack it: a fresh identifier serves, without a warning.
  if (j.contains("appOpenAdUnitId")) ReadId(j, "appOpenAdUnitId", s.appOpenAdUnitId);
  ReadNumber(j, "fillRate", 0.0, 1.0, s.fillRate);
  ReadNumber(j, "loadSeconds", 0.0, 600.0, s.loadSeconds);
  ReadNumber(j, "interstitialSeconds", 0.5, 600.0, s.interstitialSeconds);
  ReadNumber(j, "rewardedSeconds", 0.5, 600.0, s.rewardedSeconds);
  ReadNumber(j, "interstitialRevenue", 0.0, 100.0, s.interstitialRevenue);
  ReadNumber(j, "rewardedRevenue", 0.0, 100.0, s.rewardedRevenue);
  ReadNumber(j, "bannerRevenue", 0.0, 100.0, s.bannerRevenue);
  for (const auto& [key, value] : j.items()) {
    static const char* kKnown[] = {"sdkKey", "interstitialAdUnitId", "rewardedAdUnitId", "bannerAdUnitId", "appOpenAdUnitId",
                                   "fillRate", "loadSeconds", "interstitialSeconds", "rewardedSeconds",
                                   "interstitialRevenue", "rewardedRevenue", "bannerRevenue"};
    bool known = false;
    for (const char* k : kKnown) known = known || key == k;
    if (!known) engine::Log::Warning("ads.json: unknown setting \"" + key + "\" ignored");
  }
  return s;
}

AdsSettings LoadAdsSettings(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kFile;
  const AdsSettings defaults = AdsSettings::Defaults();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << AdsSettingsText(defaults);
    if (!out) engine::Log::Warning("ads.json: cannot write " + file.string() + "; playing with the defaults");
    else engine::Log::Info("ads: wrote default settings to " + file.string());
    return defaults;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    engine::Log::Warning("ads.json: cannot read " + file.string() + "; using the defaults");
    return defaults;
  }
  return ParseAdsSettings(text.str(), defaults);
}

}  // namespace platform
