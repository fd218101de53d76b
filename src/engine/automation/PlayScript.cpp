#include "engine/automation/PlayScript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Input.h"

namespace engine {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The whole word is a number; infinities are numbers here (the caller decides), NaN is not.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || std::isnan(out)) return false;
  // Overflow to infinity from a long finite text ("1e400") is not the word "inf".
  if (errno == ERANGE && std::isinf(out)) return false;
  return true;
}

std::string Seconds(double s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

// The keys that exist on a desktop keyboard and that game code can read by name.
std::vector<std::string> MakeKeyNames() {
  std::vector<std::string> names;
  for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
  for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
  for (const char* n : {"space", "return", "escape", "tab", "backspace", "delete", "left", "right", "up", "down"})
    names.emplace_back(n);
  for (int f = 1; f <= 12; ++f) {
    std::string name = "f";  // appended, not "f" + ...: that trips a false -Wrestrict in GCC 12
    name += std::to_string(f);
    names.push_back(name);
  }
  return names;
}

constexpr const char* kKeyHelp =
    "a to z, 0 to 9, space, return, escape, tab, backspace, delete, left, right, up, down, f1 to f12";
constexpr const char* kCommands =
    "wait, wait-for, tap, tap-if, drag, press, move, release, key, pause, resume, screenshot, state, "
    "pointer-down, pointer-move, pointer-up, key-down, key-up";

}  // namespace

const std::vector<std::string>& ScriptKeyNames() {
  static const std::vector<std::string> names = MakeKeyNames();
  return names;
}

bool IsScriptKey(std::string_view name) {
  const auto& names = ScriptKeyNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<ScriptCommand> ParsePlayScript(const std::string& text, const std::string& sourceName,
                                           PlayScriptRules rules) {
  std::vector<ScriptCommand> commands;
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of line 1.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.compare(0, kBom.size(), kBom) == 0 ? text.substr(kBom.size()) : text);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      throw PlayScriptError(sourceName + ":" + std::to_string(lineNo) + ": " + why + " in \"" + line + "\"");
    };
    auto expect = [&](size_t n, const char* usage) {
      if (words.size() != n) fail(std::string("expected \"") + usage + "\"");
    };
    // A word with a comma is a point and must be one; anything else is a node name.
    auto point = [&](const std::string& word) {
      ScriptPoint p;
      const auto comma = word.find(',');
      if (comma == std::string::npos) {
        p.name = word;
        return p;
      }
      double x = 0, y = 0;
      if (!ParseNumber(word.substr(0, comma), x) || !ParseNumber(word.substr(comma + 1), y))
        fail("\"" + word + "\" is not a point x,y of two numbers");
      if (!(x >= 0 && x <= kCanvasWidth && y >= 0 && y <= kCanvasHeight))
        fail("point " + word + " is outside the canvas (x from 0 to " + Seconds(kCanvasWidth) + ", y from 0 to " +
             Seconds(kCanvasHeight) + ")");
      p.x = static_cast<float>(x);
      p.y = static_cast<float>(y);
      return p;
    };
    auto name = [&](const std::string& word, const char* verb) {
      ScriptPoint p = point(word);
      if (p.name.empty()) fail(std::string(verb) + " needs a node name, not a point");
      return p;
    };
    ScriptCommand c;
    c.source = sourceName;
    c.line = lineNo;
    const std::string& verb = words[0];
    if (verb == "wait") {
      expect(2, "wait SECONDS");
      c.kind = ScriptCommand::Kind::Wait;
      if (!ParseNumber(words[1], c.seconds) || c.seconds < 0) fail("seconds must be a number >= 0");
      if (std::isinf(c.seconds) && !rules.endlessWait)
        fail("an endless wait never ends a run without a time limit (--seconds)");
    } else if (verb == "wait-for") {
      expect(3, "wait-for NAME SECONDS");
      c.kind = ScriptCommand::Kind::WaitFor;
      c.from = name(words[1], "wait-for");
      if (!ParseNumber(words[2], c.seconds) || c.seconds < 0 || std::isinf(c.seconds))
        fail("the seconds to wait for must be a finite number >= 0");
    } else if (verb == "tap" || verb == "tap-if") {
      expect(2, verb == "tap" ? "tap NAME" : "tap-if NAME");
      c.kind = verb == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::TapIf;
      c.from = verb == "tap" ? point(words[1]) : name(words[1], "tap-if");
    } else if (verb == "drag") {
      expect(3, "drag FROM TO");
      c.kind = ScriptCommand::Kind::Drag;
      c.from = point(words[1]);
      c.to = point(words[2]);
    } else if (verb == "pause" || verb == "resume") {
      expect(1, verb == "pause" ? "pause" : "resume");
      c.kind = verb == "pause" ? ScriptCommand::Kind::Pause : ScriptCommand::Kind::Resume;
    } else if (verb == "press" || verb == "move") {
      expect(2, verb == "press" ? "press AT" : "move TO");
      c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Move;
      c.from = point(words[1]);
    } else if (verb == "release") {
      expect(1, "release");
      c.kind = ScriptCommand::Kind::Release;
    } else if (verb == "pointer-down" || verb == "pointer-move" || verb == "pointer-up") {
      expect(2, (verb + " x,y").c_str());
      c.kind = verb == "pointer-down"   ? ScriptCommand::Kind::RawDown
               : verb == "pointer-move" ? ScriptCommand::Kind::RawMove
                                        : ScriptCommand::Kind::RawUp;
      c.from = point(words[1]);
      if (!c.from.x) fail(verb + " needs a point x,y, not a name");
    } else if (verb == "key-down" || verb == "key-up") {
      expect(2, verb == "key-down" ? "key-down K" : "key-up K");
      c.kind = verb == "key-down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
      c.text = Lower(words[1]);
      if (!IsScriptKey(c.text)) fail("unknown key \"" + words[1] + "\" (" + kKeyHelp + ")");
    } else if (verb == "key") {
      expect(2, "key K");
      c.kind = ScriptCommand::Kind::Key;
      c.text = Lower(words[1]);
      if (!IsScriptKey(c.text)) fail("unknown key \"" + words[1] + "\" (" + kKeyHelp + ")");
    } else if (verb == "screenshot" || verb == "state") {
      expect(2, verb == "state" ? "state FILE" : "screenshot FILE");
      c.kind = verb == "state" ? ScriptCommand::Kind::State : ScriptCommand::Kind::Screenshot;
      c.text = words[1];
    } else {
      fail("unknown command \"" + verb + "\" (" + kCommands + ")");
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

std::vector<ScriptCommand> LoadPlayScript(const std::string& path, PlayScriptRules rules) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw PlayScriptError(path + ": cannot read the play script");
  std::stringstream ss;
  ss << f.rdbuf();
  if (f.bad()) throw PlayScriptError(path + ": cannot read the play script");
  return ParsePlayScript(ss.str(), path, rules);
}

PlayScriptRunner::PlayScriptRunner(std::vector<ScriptCommand> commands, IScriptTarget& target)
    : commands_(std::move(commands)), target_(target) {}

void PlayScriptRunner::Fail(const ScriptCommand& c, const std::string& why) const {
  const std::string where = c.source.empty() ? "play script" : c.source;
  throw PlayScriptError(where + ":" + std::to_string(c.line) + ": " + why);
}

std::pair<float, float> PlayScriptRunner::Resolve(const ScriptPoint& p, const ScriptCommand& c) {
  if (p.x && p.y) return {*p.x, *p.y};
  auto at = target_.Locate(p.name);
  if (!at) Fail(c, "no active node named \"" + p.name + "\"");
  return *at;
}

bool PlayScriptRunner::Start(const ScriptCommand& c, float frameSeconds) {
  current_ = &c;
  const bool gesture = c.kind == ScriptCommand::Kind::Tap || c.kind == ScriptCommand::Kind::Drag ||
                       c.kind == ScriptCommand::Kind::Press ||
                       (c.kind == ScriptCommand::Kind::TapIf && target_.Locate(c.from.name));
  if (gesture && holding_) Fail(c, "the pointer is held down (release it first)");
  switch (c.kind) {
    case ScriptCommand::Kind::Wait:
      if (c.seconds <= 0) return false;
      // The frame about to run is the first of the wait.
      waitLeft_ = c.seconds - frameSeconds;
      phase_ = Phase::Waiting;
      return true;
    case ScriptCommand::Kind::WaitFor:
      if (target_.Locate(c.from.name)) return false;
      if (c.seconds <= 0) Fail(c, "\"" + c.from.name + "\" is not on screen");
      waited_ = frameSeconds;
      phase_ = Phase::WaitingFor;
      return true;
    case ScriptCommand::Kind::TapIf:
      if (!target_.Locate(c.from.name)) return false;
      [[fallthrough]];
    case ScriptCommand::Kind::Tap:
      from_ = Resolve(c.from, c);
      target_.PointerDown(from_.first, from_.second);
      phase_ = Phase::Pressing;
      return true;
    case ScriptCommand::Kind::Drag:
      from_ = Resolve(c.from, c);
      to_ = Resolve(c.to, c);
      target_.PointerDown(from_.first, from_.second);
      dragFrame_ = 0;
      phase_ = Phase::Dragging;
      return true;
    case ScriptCommand::Kind::Press:
      held_ = Resolve(c.from, c);
      target_.PointerDown(held_.first, held_.second);
      holding_ = true;
      return true;
    case ScriptCommand::Kind::Move:
      if (!holding_) Fail(c, "move needs a press first");
      from_ = held_;
      to_ = Resolve(c.from, c);
      dragFrame_ = 0;
      phase_ = Phase::Moving;
      return true;
    case ScriptCommand::Kind::Release:
      if (!holding_) Fail(c, "release needs a press first");
      target_.PointerUp(held_.first, held_.second);
      holding_ = false;
      return true;
    case ScriptCommand::Kind::Key:
      target_.Key(c.text);
      return true;
    // Raw events take no frame of their own: a recorded frame's events all land in that frame.
    case ScriptCommand::Kind::RawDown:
      target_.PointerDown(*c.from.x, *c.from.y);
      return false;
    case ScriptCommand::Kind::RawMove:
      target_.PointerMove(*c.from.x, *c.from.y);
      return false;
    case ScriptCommand::Kind::RawUp:
      target_.PointerUp(*c.from.x, *c.from.y);
      return false;
    case ScriptCommand::Kind::KeyDown:
      target_.KeyDown(c.text);
      return false;
    case ScriptCommand::Kind::KeyUp:
      target_.KeyUp(c.text);
      return false;
    case ScriptCommand::Kind::Pause:
    case ScriptCommand::Kind::Resume:
      target_.ApplicationPause(c.kind == ScriptCommand::Kind::Pause);
      return true;
    case ScriptCommand::Kind::Screenshot:
    case ScriptCommand::Kind::State:
      try {
        if (c.kind == ScriptCommand::Kind::Screenshot) target_.Screenshot(c.text);
        else target_.State(c.text);
      } catch (const PlayScriptError&) {
        throw;
      } catch (const std::exception& e) {
        Fail(c, e.what());
      }
      return false;
  }
  return false;
}

bool PlayScriptRunner::Step(float frameSeconds) {
  // Finish a gesture or wait that spans frames before starting the next command.
  switch (phase_) {
    case Phase::Waiting:
      if (waitLeft_ > 1e-6) {
        waitLeft_ -= frameSeconds;
        return true;
      }
      phase_ = Phase::Idle;
      break;
    case Phase::WaitingFor:
      if (!target_.Locate(current_->from.name)) {
        if (waited_ >= current_->seconds - 1e-6)
          Fail(*current_, "\"" + current_->from.name + "\" was not on screen within " + Seconds(current_->seconds) + " s");
        waited_ += frameSeconds;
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
    case Phase::Moving: {
      ++dragFrame_;
      const float t = static_cast<float>(dragFrame_) / kDragFrames;
      held_ = {from_.first + (to_.first - from_.first) * t, from_.second + (to_.second - from_.second) * t};
      if (dragFrame_ >= kDragFrames) {
        held_ = to_;
        phase_ = Phase::Idle;
      }
      target_.PointerMove(held_.first, held_.second);
      return true;
    }
    case Phase::Idle:
      break;
  }
  // Run instant commands until one needs frames to pass.
  while (next_ < commands_.size()) {
    if (Start(commands_[next_++], frameSeconds)) return true;
  }
  return phase_ != Phase::Idle;
}

}  // namespace engine
