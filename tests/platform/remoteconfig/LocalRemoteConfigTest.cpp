#include <gtest/gtest.h>

#include <fstream>

#include "platform/TempDir.h"
#include "engine/services/Clock.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

namespace platform {
namespace {

using Kind = engine::RemoteDefault::Kind;

const std::vector<engine::RemoteDefault> kDefaults = {
    {"flag", Kind::Bool, "false"}, {"seconds", Kind::Number, "180"}, {"name", Kind::Text, ""}};

std::map<std::string, engine::RemoteDefault> DefaultMap() {
  std::map<std::string, engine::RemoteDefault> map;
  for (const auto& d : kDefaults) map[d.key] = d;
  return map;
}

// Each value of a file against the kind of its key's default.
TEST(LocalRemoteConfigTest, ValuesAreTakenByTheKindOfTheirDefault) {
  struct Case {
    const char* text;
    std::map<std::string, std::string> taken;
    size_t rejected;
  };
  const std::vector<Case> cases = {
      {R"({"flag": true, "seconds": 90, "name": "x"})", {{"flag", "true"}, {"seconds", "90"}, {"name", "x"}}, 0},
      {R"({"seconds": 7.9})", {{"seconds", "7.9000000000000004"}}, 0},
      {R"({"flag": "yes"})", {}, 1},
      {R"({"seconds": "soon"})", {}, 1},
      {R"({"seconds": true, "flag": 1})", {}, 2},
      {R"({"name": 12})", {{"name", "12"}}, 0},
      {R"({"name": [1]})", {}, 1},
      // A key with no registered default takes any plain value.
      {R"({"other": true, "more": "on", "list": {}})", {{"other", "true"}, {"more", "on"}}, 1},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto parsed = LocalRemoteConfig::Parse(c.text, DefaultMap(), &problem);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->values, c.taken) << c.text;
    EXPECT_EQ(parsed->rejected.size(), c.rejected) << c.text;
  }
  for (const char* bad : {"", "[1, 2]", "{\"flag\": tru", "7"}) {
    std::string problem;
    EXPECT_FALSE(LocalRemoteConfig::Parse(bad, DefaultMap(), &problem)) << bad;
    EXPECT_FALSE(problem.empty()) << bad;
  }
}

TEST(LocalRemoteConfigTest, ReadsAsBoolAndNumber) {
  struct Case {
    const char* text;
    bool asBool;
    double asDouble;
  };
  for (const Case& c : std::vector<Case>{{"true", true, 0}, {"TRUE", true, 0}, {"1", true, 1}, {"7.9", false, 7.9},
                                         {"false", false, 0}, {"", false, 0}, {"12abc", false, 0}}) {
    const engine::RemoteValue value{engine::RemoteValue::Source::Remote, c.text};
    EXPECT_EQ(value.AsBool(), c.asBool) << c.text;
    EXPECT_DOUBLE_EQ(value.AsDouble(), c.asDouble) << c.text;
  }
}

class Unreachable final : public engine::INetwork {
 public:
  bool reachable = false;
  bool IsReachable() const override { return reachable; }
};

// The fetch answers after its time; without network, or with a file that does not parse, the
// values active before stay (the defaults on a first run).
TEST(LocalRemoteConfigTest, FetchAnswersLaterAndFailsWithoutNetworkOrWithABrokenFile) {
  platform_test::TempDir dir;
  const auto file = dir.path() / "remote-config.json";
  std::ofstream(file) << R"({"seconds": 90})";
  Unreachable network;
  LocalRemoteConfig config(file, {.fetchSeconds = 1.0});
  config.SetNetwork(&network);
  config.SetDefaults(kDefaults, nullptr);
  std::vector<bool> answers;
  config.FetchAndActivate([&answers](bool ok) { answers.push_back(ok); });
  config.Advance(0.5);
  EXPECT_TRUE(answers.empty());
  config.Advance(0.6);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(config.GetValue("seconds").text, "180");
  EXPECT_EQ(config.GetValue("seconds").source, engine::RemoteValue::Source::Default);

  network.reachable = true;
  config.FetchAndActivate([&answers](bool ok) { answers.push_back(ok); });
  config.Advance(1.0);
  EXPECT_EQ(config.GetValue("seconds").text, "90");
  EXPECT_EQ(config.GetValue("seconds").source, engine::RemoteValue::Source::Remote);

  std::ofstream(file) << "{broken";
  config.FetchAndActivate([&answers](bool ok) { answers.push_back(ok); });
  config.Advance(1.0);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(config.GetValue("seconds").text, "90");  // still the values activated before
  EXPECT_EQ(config.GetValue("unknown").source, engine::RemoteValue::Source::Static);
}

TEST(LocalRemoteConfigTest, StarterFileIsWrittenOnceAndKept) {
  platform_test::TempDir dir;
  const auto file = EnsureRemoteConfigFile(dir.path());
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ofstream(file) << R"({"flag": true})";
  EnsureRemoteConfigFile(dir.path());
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, R"({"flag": true})");
}

}  // namespace
}  // namespace platform
