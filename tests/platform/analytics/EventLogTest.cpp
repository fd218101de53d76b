#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "platform/TempDir.h"
#include "platform/analytics/EventLog.h"
#include "platform/analytics/LocalAnalytics.h"

namespace platform {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(EventLogTest, EachEventIsOneLineWithItsParametersInOrder) {
  platform_test::TempDir dir;
  EventLog log(dir.path() / "analytics.jsonl");
  LocalAnalytics analytics(log);
  engine::World world;
  world.time().time = 12.3456;
  analytics.AttachWorld(&world);
  analytics.LogEvent("PassMap", {engine::AnalyticsParam::Text("milestone", "1_Brain"),
                                 engine::AnalyticsParam::Text("duration", "3.0000"),
                                 engine::AnalyticsParam::Number("value", 0.5)});
  analytics.SendEvent("af_inter_api_called", {});
  analytics.SetUserProperty("Level", "2");
  const auto lines = Lines(log.File());
  ASSERT_EQ(lines.size(), 3u);
  const auto first = nlohmann::ordered_json::parse(lines[0]);
  EXPECT_EQ(first["service"], "analytics");
  EXPECT_EQ(first["name"], "PassMap");
  EXPECT_EQ(first["params"].dump(), R"({"milestone":"1_Brain","duration":"3.0000","value":0.5})");
  EXPECT_DOUBLE_EQ(first["time"].get<double>(), 12.346);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["service"], "attribution");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["params"].dump(), R"({"name":"Level","value":"2"})");
}

TEST(EventLogTest, ReopeningAppends) {
  platform_test::TempDir dir;
  { EventLog(dir.path() / "a.jsonl").Write("analytics", "one", {}, 0, 0); }
  { EventLog(dir.path() / "a.jsonl").Write("analytics", "two", {}, 0, 0); }
  EXPECT_EQ(Lines(dir.path() / "a.jsonl").size(), 2u);
}

// Past its limit the file rolls over, once per limit, so the two files never grow without bound
// and the newest events are always in the current one.
TEST(EventLogTest, RollsOverAtItsLimit) {
  platform_test::TempDir dir;
  constexpr std::uintmax_t kLimit = 2000;
  EventLog log(dir.path() / "analytics.jsonl", kLimit);
  for (int i = 0; i < 500; ++i) log.Write("analytics", "event_" + std::to_string(i), {}, i, 0);
  EXPECT_LE(std::filesystem::file_size(log.File()), kLimit);
  EXPECT_LE(std::filesystem::file_size(log.RolledFile()), kLimit);
  const auto lines = Lines(log.File());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(nlohmann::json::parse(lines.back())["name"], "event_499");
  const auto rolled = Lines(log.RolledFile());
  ASSERT_FALSE(rolled.empty());
  // The two files hold consecutive events.
  const std::string lastRolled = nlohmann::json::parse(rolled.back())["name"];
  const std::string firstCurrent = nlohmann::json::parse(lines.front())["name"];
  EXPECT_EQ(std::stoi(firstCurrent.substr(6)), std::stoi(lastRolled.substr(6)) + 1);
}

TEST(EventLogTest, AFileThatCannotBeOpenedDropsEvents) {
  platform_test::TempDir dir;
  EventLog log(dir.path() / "missing-folder" / "analytics.jsonl");
  log.Write("analytics", "lost", {}, 0, 0);  // no throw, no file
  EXPECT_FALSE(std::filesystem::exists(log.File()));
}

TEST(EventLogTest, UtcTextHasMilliseconds) {
  EXPECT_EQ(UtcText(1767603600.25), "2026-01-05T09:00:00.250Z");
  EXPECT_EQ(UtcText(0.0), "1970-01-01T00:00:00.000Z");
}

}  // namespace
}  // namespace platform
