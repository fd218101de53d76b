#include "engine/automation/PlayScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

using namespace engine;

namespace {

// Records what the script did, frame by frame.
struct RecordingTarget : IScriptTarget {
  std::map<std::string, std::pair<float, float>> nodes{{"btnBlood", {100, 200}}, {"Heart", {540, 900}}};
  std::vector<std::string> events;
  int frame = 0;
  // A node that comes on screen from this frame on (a pop-up opening late).
  std::string lateNode;
  int lateFrame = -1;
  std::string failingFile;  // Screenshot and State throw for this file, as a full disk would
  std::optional<std::pair<float, float>> Locate(const std::string& name) override {
    if (name == lateNode && lateFrame >= 0 && frame >= lateFrame) return std::make_pair(300.0f, 400.0f);
    auto it = nodes.find(name);
    if (it == nodes.end()) return std::nullopt;
    return it->second;
  }
  void Log(const std::string& what) { events.push_back(std::to_string(frame) + ":" + what); }
  void PointerDown(float x, float y) override { Log("down " + std::to_string(int(x)) + "," + std::to_string(int(y))); }
  void PointerMove(float x, float y) override { Log("move"); }
  void PointerUp(float x, float y) override { Log("up " + std::to_string(int(x)) + "," + std::to_string(int(y))); }
  void Key(const std::string& key) override { Log("key " + key); }
  void Screenshot(const std::string& file) override {
    if (file == failingFile) throw std::runtime_error(file + ": cannot write the screenshot: No space left on device");
    Log("shot " + file);
  }
  void State(const std::string& file) override {
    if (file == failingFile) throw std::runtime_error(file + ": cannot write the state snapshot: Permission denied");
    Log("state " + file);
  }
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
      {"press", "expected \"press AT\""},
      {"move 1,2 3,4", "expected \"move TO\""},
      {"release now", "expected \"release\""},
      {"jump 3", "unknown command \"jump\""},
      // Numbers that never end a wait.
      {"wait nan", "test.play:1: seconds must be a number >= 0"},
      {"wait 1e400", "seconds must be a number >= 0"},
      {"wait inf", "test.play:1: an endless wait never ends a run without a time limit"},
      {"wait -inf", "seconds must be a number >= 0"},
      // Keys nothing can deliver.
      {"key NOSUCHKEY", "test.play:1: unknown key \"NOSUCHKEY\" (a to z"},
      {"key", "expected \"key K\""},
      // Points off the 1080 x 1920 canvas, or not points at all.
      {"tap 99999,99999", "test.play:1: point 99999,99999 is outside the canvas (x from 0 to 1080, y from 0 to 1920)"},
      {"tap -1,5", "point -1,5 is outside the canvas"},
      {"tap 1080.5,0", "outside the canvas"},
      {"drag Heart 5,1921", "point 5,1921 is outside the canvas"},
      {"tap nan,5", "\"nan,5\" is not a point x,y of two numbers"},
      {"tap 5,inf", "outside the canvas"},
      {"tap 5,", "\"5,\" is not a point"},
      // The new commands.
      {"wait-for Heart", "expected \"wait-for NAME SECONDS\""},
      {"wait-for Heart soon", "the seconds to wait for must be a finite number >= 0"},
      {"wait-for Heart inf", "the seconds to wait for must be a finite number >= 0"},
      {"wait-for Heart -1", "the seconds to wait for must be a finite number >= 0"},
      {"wait-for 10,10 5", "wait-for needs a node name, not a point"},
      {"tap-if", "expected \"tap-if NAME\""},
      {"tap-if 10,10", "tap-if needs a node name, not a point"},
      // A mark in the middle of the text is not skipped: only the start of the file has one.
      {"wait 1\n\xEF\xBB\xBFwait 1", "test.play:2: unknown command"},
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

TEST(PlayScript, AByteOrderMarkAndWindowsLineEndsAreNotPartOfTheCommands) {
  auto cmds = ParsePlayScript("\xEF\xBB\xBFwait 1\r\nkey S\r\n# done\r\n", "t");
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_EQ(cmds[0].seconds, 1.0);
  EXPECT_EQ(cmds[1].text, "s");  // key names are lower case, as the window delivers them
  EXPECT_EQ(cmds[1].line, 2);
}

TEST(PlayScript, AcceptedKeysPointsAndEndlessWaits) {
  for (const char* key : {"s", "escape", "space", "return", "0", "f12", "LEFT"}) {
    EXPECT_NO_THROW(ParsePlayScript(std::string("key ") + key, "t")) << key;
  }
  EXPECT_TRUE(IsScriptKey("escape"));
  EXPECT_FALSE(IsScriptKey("f13"));
  // The canvas edges are on the canvas.
  auto cmds = ParsePlayScript("tap 0,0\ndrag 1080,1920 540,960\n", "t");
  EXPECT_FLOAT_EQ(*cmds[1].from.x, 1080.0f);
  // An endless wait is fine when the run has a time limit of its own.
  cmds = ParsePlayScript("wait inf\n", "t", {.endlessWait = true});
  EXPECT_TRUE(std::isinf(cmds[0].seconds));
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

TEST(PlayScript, PressHoldsThroughWaitsAndShotsUntilRelease) {
  RecordingTarget t;
  RunAll("press Heart\nwait 0.05\nmove btnBlood\nscreenshot held.png\nrelease\n", t, 1 / 60.0f);
  ASSERT_GE(t.events.size(), 4u);
  EXPECT_EQ(t.events.front(), "0:down 540,900");
  int moves = 0;
  for (const std::string& e : t.events) moves += e.find(":move") != std::string::npos ? 1 : 0;
  EXPECT_EQ(moves, kDragFrames);
  // The picture is taken while the pointer is still down, and it lets go where the move ended.
  const auto shot = std::find_if(t.events.begin(), t.events.end(), [](const std::string& e) { return e.find("shot") != std::string::npos; });
  ASSERT_NE(shot, t.events.end());
  EXPECT_EQ(t.events.back().substr(t.events.back().find(':')), ":up 100,200");
  EXPECT_LT(shot - t.events.begin(), static_cast<long>(t.events.size()) - 1);
}

TEST(PlayScript, HoldingGesturesOutOfOrderFailTheirLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case c : {Case{"move Heart\n", "t:1: move needs a press first"}, Case{"release\n", "t:1: release needs a press first"},
                       Case{"press Heart\ntap btnBlood\n", "t:2: the pointer is held down"},
                       Case{"press Heart\npress btnBlood\n", "t:2: the pointer is held down"}}) {
    SCOPED_TRACE(c.text);
    RecordingTarget t;
    PlayScriptRunner runner(ParsePlayScript(c.text, "t"), t);
    try {
      while (runner.Step(0.1f)) {
      }
      ADD_FAILURE() << "no error";
    } catch (const PlayScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(PlayScript, ALongWaitIsCountedWithoutDrift) {
  // A day at 1/60 s a frame: counted down in single precision this wait took 3.7 % too long, and
  // from about six days on it never ended.
  RecordingTarget t;
  const int frames = RunAll("wait 100000\nkey s\n", t, 1 / 60.0f);
  EXPECT_NEAR(frames, 6000000, 1);
}

namespace {
// Runs until the script ends or fails; returns the error text, empty when it ended.
std::string RunToError(const std::string& text, RecordingTarget& t, float dt) {
  try {
    RunAll(text, t, dt);
  } catch (const PlayScriptError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(PlayScript, WaitForGoesOnWhenTheNodeAppears) {
  RecordingTarget t;
  t.lateNode = "PanelNewOrgan/btnClose";
  t.lateFrame = 7;
  RunAll("wait-for PanelNewOrgan/btnClose 2\ntap PanelNewOrgan/btnClose\n", t, 0.25f);
  // Checked before each frame: absent before frame 7, so the tap presses in frame 7.
  ASSERT_EQ(t.events.size(), 2u) << ::testing::PrintToString(t.events);
  EXPECT_EQ(t.events[0], "7:down 300,400");
}

TEST(PlayScript, WaitForANodeAlreadyOnScreenTakesNoFrame) {
  RecordingTarget t;
  RunAll("wait-for Heart 0\nkey s\n", t, 0.25f);
  ASSERT_EQ(t.events.size(), 1u);
  EXPECT_EQ(t.events[0], "0:key s");
}

TEST(PlayScript, WaitForFailsAfterItsSecondsNamingTheLine) {
  struct Case {
    const char* text;
    int framesRun;  // frames the game ran before the failure
    const char* error;
  };
  const Case cases[] = {
      {"wait-for Nowhere 1\n", 4, "t.play:1: \"Nowhere\" was not on screen within 1 s"},
      {"# first\nwait-for Nowhere 0\n", 0, "t.play:2: \"Nowhere\" is not on screen"},
      // Appearing one frame too late is still too late.
      {"wait-for Late 1\n", 4, "t.play:1: \"Late\" was not on screen within 1 s"},
  };
  for (const auto& c : cases) {
    RecordingTarget t;
    t.lateNode = "Late";
    t.lateFrame = 5;
    PlayScriptRunner runner(ParsePlayScript(c.text, "t.play"), t);
    std::string error;
    try {
      while (runner.Step(0.25f)) ++t.frame;
    } catch (const PlayScriptError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(t.frame, c.framesRun) << c.text;
  }
}

TEST(PlayScript, TapIfPressesAVisibleNodeAndSkipsAMissingOne) {
  RecordingTarget t;
  RunAll("tap-if Nowhere\ntap-if btnBlood\ntap-if Nowhere\nkey s\n", t, 1 / 60.0f);
  // The missing node costs no frame: the visible one is pressed at once, released the next frame.
  ASSERT_EQ(t.events.size(), 3u) << ::testing::PrintToString(t.events);
  EXPECT_EQ(t.events[0], "0:down 100,200");
  EXPECT_EQ(t.events[1], "1:up 100,200");
  EXPECT_EQ(t.events[2], "2:key s");
}

TEST(PlayScript, AFileThatCannotBeWrittenFailsTheLineWithThePathAndReason) {
  for (const char* command : {"state", "screenshot"}) {
    RecordingTarget t;
    t.failingFile = "/full/out";
    const std::string error = RunToError(std::string("wait 0\n") + command + " /full/out\nkey s\n", t, 0.1f);
    EXPECT_NE(error.find("test.play:2: /full/out: cannot write the "), std::string::npos) << error;
    EXPECT_TRUE(t.events.empty()) << "the script stopped at the failing line";
  }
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
