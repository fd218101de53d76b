#include "engine/automation/PlayScript.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtof(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size();
}

ScriptPoint ParsePoint(const std::string& word) {
  ScriptPoint p;
  auto comma = word.find(',');
  float x = 0, y = 0;
  if (comma != std::string::npos && ParseFloat(word.substr(0, comma), x) &&
      ParseFloat(word.substr(comma + 1), y)) {
    p.x = x;
    p.y = y;
  } else {
    p.name = word;
  }
  return p;
}

}  // namespace

std::vector<ScriptCommand> ParsePlayScript(const std::string& text, const std::string& sourceName) {
  std::vector<ScriptCommand> commands;
  std::istringstream in(text);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    auto words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      throw PlayScriptError(sourceName + ":" + std::to_string(lineNo) + ": " + why + " in \"" + line + "\"");
    };
    auto expect = [&](size_t n, const char* usage) {
      if (words.size() != n) fail(std::string("expected \"") + usage + "\"");
    };
    ScriptCommand c;
    c.line = lineNo;
    const std::string& verb = words[0];
    if (verb == "wait") {
      expect(2, "wait SECONDS");
      c.kind = ScriptCommand::Kind::Wait;
      if (!ParseFloat(words[1], c.seconds) || c.seconds < 0) fail("seconds must be a number >= 0");
    } else if (verb == "tap") {
      expect(2, "tap NAME");
      c.kind = ScriptCommand::Kind::Tap;
      c.from = ParsePoint(words[1]);
    } else if (verb == "drag") {
      expect(3, "drag FROM TO");
      c.kind = ScriptCommand::Kind::Drag;
      c.from = ParsePoint(words[1]);
      c.to = ParsePoint(words[2]);
    } else if (verb == "key") {
      expect(2, "key K");
      c.kind = ScriptCommand::Kind::Key;
      c.text = words[1];
    } else if (verb == "screenshot" || verb == "state") {
      expect(2, verb == "state" ? "state FILE" : "screenshot FILE");
      c.kind = verb == "state" ? ScriptCommand::Kind::State : ScriptCommand::Kind::Screenshot;
      c.text = words[1];
    } else {
      fail("unknown command \"" + verb + "\" (wait, tap, drag, key, screenshot, state)");
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

std::vector<ScriptCommand> LoadPlayScript(const std::string& path) {
  std::ifstream f(path);
  if (!f) throw PlayScriptError(path + ": cannot read the play script");
  std::stringstream ss;
  ss << f.rdbuf();
  return ParsePlayScript(ss.str(), path);
}

PlayScriptRunner::PlayScriptRunner(std::vector<ScriptCommand> commands, IScriptTarget& target)
    : commands_(std::move(commands)), target_(target) {}

std::pair<float, float> PlayScriptRunner::Resolve(const ScriptPoint& p, int line) {
  if (p.x && p.y) return {*p.x, *p.y};
  auto at = target_.Locate(p.name);
  if (!at) throw PlayScriptError("play script line " + std::to_string(line) + ": no active node named \"" + p.name + "\"");
  return *at;
}

bool PlayScriptRunner::Step(float frameSeconds) {
  // Finish a gesture that spans frames before starting the next command.
  switch (phase_) {
    case Phase::Waiting:
      if (waitLeft_ > 1e-6f) {
        waitLeft_ -= frameSeconds;
        return true;
      }
      phase_ = Phase::Idle;
      break;
    case Phase::Pressing:
      target_.PointerUp(from_.first, from_.second);
      phase_ = Phase::Idle;
      return true;
    case Phase::Dragging: {
      ++dragFrame_;
      float t = static_cast<float>(dragFrame_) / kDragFrames;
      float x = from_.first + (to_.first - from_.first) * t;
      float y = from_.second + (to_.second - from_.second) * t;
      if (dragFrame_ < kDragFrames) {
        target_.PointerMove(x, y);
      } else {
        target_.PointerMove(to_.first, to_.second);
        target_.PointerUp(to_.first, to_.second);
        phase_ = Phase::Idle;
      }
      return true;
    }
    case Phase::Idle:
      break;
  }
  // Run instant commands until one needs frames to pass.
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_++];
    switch (c.kind) {
      case ScriptCommand::Kind::Wait:
        if (c.seconds <= 0) continue;
        // The frame about to run is the first of the wait.
        waitLeft_ = c.seconds - frameSeconds;
        phase_ = Phase::Waiting;
        return true;
      case ScriptCommand::Kind::Tap:
        from_ = Resolve(c.from, c.line);
        target_.PointerDown(from_.first, from_.second);
        phase_ = Phase::Pressing;
        return true;
      case ScriptCommand::Kind::Drag:
        from_ = Resolve(c.from, c.line);
        to_ = Resolve(c.to, c.line);
        target_.PointerDown(from_.first, from_.second);
        dragFrame_ = 0;
        phase_ = Phase::Dragging;
        return true;
      case ScriptCommand::Kind::Key:
        target_.Key(c.text);
        return true;
      case ScriptCommand::Kind::Screenshot:
        target_.Screenshot(c.text);
        continue;
      case ScriptCommand::Kind::State:
        target_.State(c.text);
        continue;
    }
  }
  return phase_ != Phase::Idle;
}

}  // namespace engine
