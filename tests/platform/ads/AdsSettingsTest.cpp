#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../TempDir.h"
#include "engine/Log.h"
#include "platform/ads/AdsSettings.h"

namespace {

struct LogCapture final : engine::ILogSink {
  LogCapture() { engine::Log::AddSink(this); }
  ~LogCapture() override { engine::Log::RemoveSink(this); }
  void Write(engine::LogLevel, std::string_view line) override { lines.emplace_back(line); }
  std::string All() const {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
  std::vector<std::string> lines;
};

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AdsSettings, AMissingFileIsWrittenWithFreshDefaultsThatReadBackTheSame) {
  platform_test::TempDir dir;
  LogCapture log;
  const platform::AdsSettings first = platform::LoadAdsSettings(dir.path());
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "ads.json"));
  EXPECT_FALSE(first.sdkKey.empty());
  EXPECT_NE(first.interstitialAdUnitId, first.rewardedAdUnitId);
  const platform::AdsSettings again = platform::LoadAdsSettings(dir.path());
  EXPECT_EQ(again.sdkKey, first.sdkKey);
  EXPECT_EQ(again.bannerAdUnitId, first.bannerAdUnitId);
  EXPECT_DOUBLE_EQ(again.fillRate, first.fillRate);
  // Neither the key nor an identifier is ever logged.
  for (const std::string& secret : {first.sdkKey, first.interstitialAdUnitId, first.rewardedAdUnitId, first.bannerAdUnitId})
    EXPECT_EQ(log.All().find(secret), std::string::npos) << log.All();
}

TEST(AdsSettings, EachBadValueFallsBackToItsDefaultWithALineNamingTheField) {
  struct Case {
    const char* member;
    const char* value;
  };
  const Case cases[] = {
      {"fillRate", "1.5"},          {"fillRate", "-0.1"},        {"fillRate", "\"high\""},
      {"loadSeconds", "-1"},        {"loadSeconds", "1e9"},      {"interstitialSeconds", "0"},
      {"rewardedSeconds", "null"},  {"rewardedRevenue", "-2"},   {"sdkKey", "\"\""},
      {"rewardedAdUnitId", "42"},   {"bannerAdUnitId", "[]"},
  };
  const platform::AdsSettings defaults = platform::AdsSettings::Defaults();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " = " + c.value);
    std::string text = platform::AdsSettingsText(defaults);
    // Replace the member's value in the written text.
    const std::string key = std::string("\"") + c.member + "\": ";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find_first_of(",\n", at + key.size());
    text.replace(at + key.size(), end - at - key.size(), c.value);
    LogCapture log;
    const platform::AdsSettings s = platform::ParseAdsSettings(text, defaults);
    EXPECT_EQ(platform::AdsSettingsText(s), platform::AdsSettingsText(defaults));
    ASSERT_EQ(log.lines.size(), 1u) << log.All();
    EXPECT_NE(log.lines[0].find(c.member), std::string::npos);
    EXPECT_NE(log.lines[0].find("default"), std::string::npos);
    EXPECT_EQ(log.All().find(defaults.sdkKey), std::string::npos);
  }
}

TEST(AdsSettings, GoodValuesAreTakenAndABrokenFileIsLeftAsItIs) {
  platform_test::TempDir dir;
  {
    std::ofstream out(dir.path() / "ads.json");
    out << R"({"sdkKey":"k1","interstitialAdUnitId":"i1","rewardedAdUnitId":"r1","bannerAdUnitId":"b1",)"
        << R"("fillRate":0.25,"loadSeconds":0.5,"interstitialSeconds":3,"rewardedSeconds":7,)"
        << R"("interstitialRevenue":0.1,"rewardedRevenue":0.2,"bannerRevenue":0.3})";
  }
  const platform::AdsSettings s = platform::LoadAdsSettings(dir.path());
  EXPECT_EQ(s.sdkKey, "k1");
  EXPECT_EQ(s.rewardedAdUnitId, "r1");
  EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(s.rewardedSeconds, 7.0);

  { std::ofstream(dir.path() / "ads.json") << "{ not json"; }
  LogCapture log;
  const platform::AdsSettings fallback = platform::LoadAdsSettings(dir.path());
  EXPECT_FALSE(fallback.sdkKey.empty());
  EXPECT_EQ(Read(dir.path() / "ads.json"), "{ not json");
  EXPECT_NE(log.All().find("not a JSON object"), std::string::npos);
}

}  // namespace
