#include "engine/automation/PlayScript.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

// Records what the script did, frame by frame.
struct RecordingTarget : IScriptTarget {
  std::map<std::string, std::pair<float, float>> nodes{{"btnBlood", {100, 200}}, {"Heart", {540, 900}}};
  std::vector<std::string> events;
  int frame = 0;
  std::optional<std::pair<float, float>> Locate(const std::string& name) override {
    auto it = nodes.find(name);
    if (it == nodes.end()) return std::nullopt;
    return it->second;
  }
  void Log(const std::string& what) { events.push_back(std::to_string(frame) + ":" + what); }
  void PointerDown(float x, float y) override { Log("down " + std::to_string(int(x)) + "," + std::to_string(int(y))); }
  void PointerMove(float x, float y) override { Log("move"); }
  void PointerUp(float x, float y) override { Log("up " + std::to_string(int(x)) + "," + std::to_string(int(y))); }
  void Key(const std::string& key) override { Log("key " + key); }
  void Screenshot(const std::string& file) override { Log("shot " + file); }
  void State(const std::string& file) override { Log("state " + file); }
};

// Runs the script to its end at a fixed frame time; returns the number of frames run.
int RunAll(const std::string& text, RecordingTarget& target, float dt) {
  PlayScriptRunner runner(ParsePlayScript(text, "test.play"), target);
  while (runner.Step(dt)) ++target.frame;
  return target.frame;
}

}  // namespace

TEST(PlayScript, ParseErrorsNameTheLineAndProblem) {
  struct Case { const char* text; const char* expected; };
  const Case cases[] = {
      {"wait", "test.play:1: expected \"wait SECONDS\""},
      {"\n\nwait soon", "test.play:3: seconds must be a number"},
      {"wait -1", "seconds must be a number >= 0"},
      {"tap", "expected \"tap NAME\""},
      {"drag a", "expected \"drag FROM TO\""},
      {"jump 3", "unknown command \"jump\""},
  };
  for (const auto& c : cases) {
    try {
      ParsePlayScript(c.text, "test.play");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const PlayScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(PlayScript, CommentsBlankLinesAndPoints) {
  auto cmds = ParsePlayScript("# intro\n\n  tap btnBlood\ndrag Heart 10.5,20\n", "t");
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].from.name, "btnBlood");
  EXPECT_EQ(cmds[1].to.name, "");
  EXPECT_FLOAT_EQ(*cmds[1].to.x, 10.5f);
  EXPECT_FLOAT_EQ(*cmds[1].to.y, 20.0f);
  EXPECT_EQ(cmds[1].line, 4);
}

TEST(PlayScript, WaitAdvancesExactlyItsSeconds) {
  // At 0.25 s a frame, "wait 1" must let four frames pass before the next command.
  RecordingTarget t;
  RunAll("wait 1\nkey s\n", t, 0.25f);
  ASSERT_EQ(t.events.size(), 1u);
  EXPECT_EQ(t.events[0], "4:key s");
}

TEST(PlayScript, TapPressesOneFrameAndReleasesTheNext) {
  RecordingTarget t;
  RunAll("tap btnBlood\nstate s.json\n", t, 1 / 60.0f);
  ASSERT_EQ(t.events.size(), 3u);
  EXPECT_EQ(t.events[0], "0:down 100,200");
  EXPECT_EQ(t.events[1], "1:up 100,200");
  EXPECT_EQ(t.events[2], "2:state s.json");
}

TEST(PlayScript, DragMovesOverFramesAndReleasesAtTheTarget) {
  RecordingTarget t;
  RunAll("drag Heart btnBlood\n", t, 1 / 60.0f);
  ASSERT_GE(t.events.size(), 3u);
  EXPECT_EQ(t.events.front(), "0:down 540,900");
  EXPECT_EQ(t.events.back(), std::to_string(kDragFrames) + ":up 100,200");
}

TEST(PlayScript, TapOnAMissingNodeFailsWithItsName) {
  RecordingTarget t;
  PlayScriptRunner runner(ParsePlayScript("wait 0\ntap Nowhere\n", "t"), t);
  EXPECT_THROW(
      {
        try {
          runner.Step(0.1f);
        } catch (const PlayScriptError& e) {
          EXPECT_NE(std::string(e.what()).find("\"Nowhere\""), std::string::npos);
          throw;
        }
      },
      PlayScriptError);
}
