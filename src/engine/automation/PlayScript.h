#pragma once
// Scripted input for automation: a text of commands, one per line, played against a running world.
//   wait S            advance S seconds of game time
//   wait-for NAME S   wait until the node is on screen; fail if it is not within S seconds
//   tap NAME          press and release on the node whose name path ends with NAME
//   tap-if NAME       the same when the node is on screen; otherwise go on to the next line
//   drag FROM TO      press at FROM, move to TO over a few frames, release; FROM/TO are names or x,y
//   press AT          press at AT (a name or x,y) and keep holding
//   move TO           while holding, move to TO over a few frames
//   release           let go where the pointer is
//   key K             press a key (one of ScriptKeyNames(): "s", "escape", ...)
//   pointer-down x,y | pointer-move x,y | pointer-up x,y
//                     one raw pointer event, in the same frame as the next command
//   key-down K | key-up K   one raw key event, likewise (these five are what --record writes)
//   screenshot FILE   write a picture of the current frame
//   state FILE        write the state snapshot
// Blank lines and lines starting with '#' are ignored; a UTF-8 byte-order mark at the start is
// skipped. x,y points are canvas pixels, inside 0..1080 and 0..1920.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptPoint {
  std::string name;            // a node name path suffix, or empty
  std::optional<float> x, y;   // canvas pixels when given as x,y
};

struct ScriptCommand {
  enum class Kind { Wait, WaitFor, Tap, TapIf, Drag, Press, Move, Release, Key, Screenshot, State, Pause, Resume,
                    RawDown, RawMove, RawUp, KeyDown, KeyUp };
  Kind kind = Kind::Wait;
  std::string source;     // the script's name, for errors while it runs
  int line = 0;
  double seconds = 0.0;   // wait: how long (may be infinite, see PlayScriptRules); wait-for: the limit
  ScriptPoint from, to;   // tap, tap-if and wait-for use from
  std::string text;       // key name (lower case) or file
};

// What a script may ask for beyond the plain commands.
struct PlayScriptRules {
  // "wait inf" waits for ever; only sensible when the run ends by itself (a time limit).
  bool endlessWait = false;
};

// The key names a script may press: the names the window delivers for the keys a game can read
// ("a".."z", "0".."9", "space", "return", "escape", ...). One list, used by the parser and its help.
const std::vector<std::string>& ScriptKeyNames();
bool IsScriptKey(std::string_view name);

// Parses a script; a bad line throws PlayScriptError naming the file, line and problem.
std::vector<ScriptCommand> ParsePlayScript(const std::string& text, const std::string& sourceName,
                                           PlayScriptRules rules = {});
std::vector<ScriptCommand> LoadPlayScript(const std::string& path, PlayScriptRules rules = {});

// What a script drives. The app implements it against the world and the renderer.
class IScriptTarget {
 public:
  virtual ~IScriptTarget() = default;
  // Canvas point to press to hit the named node; empty when no active node matches.
  virtual std::optional<std::pair<float, float>> Locate(const std::string& name) = 0;
  virtual void PointerDown(float x, float y) = 0;
  virtual void PointerMove(float x, float y) = 0;
  virtual void PointerUp(float x, float y) = 0;
  virtual void Key(const std::string& key) = 0;
  // Raw key edges, for recorded sessions; a target that only knows whole presses may ignore them.
  virtual void KeyDown(const std::string& key) {}
  virtual void KeyUp(const std::string& key) {}
  // Both throw (any std::exception, saying the path and the reason) when the file cannot be
  // written; the runner turns that into a PlayScriptError naming the script line.
  virtual void Screenshot(const std::string& file) = 0;
  virtual void State(const std::string& file) = 0;
  // The application goes to the background and comes back.
  virtual void ApplicationPause(bool paused) {}
};

// Plays commands frame by frame. Call Step once per frame before the world's frame, with the
// game time that frame will advance. Presses span frames so the world sees down, then up.
// A step that fails (a missing node, a wait-for that ran out, a file not written) throws
// PlayScriptError naming the script's file and line.
class PlayScriptRunner {
 public:
  PlayScriptRunner(std::vector<ScriptCommand> commands, IScriptTarget& target);

  // Returns false once every command has run.
  bool Step(float frameSeconds);
  bool Finished() const { return next_ >= commands_.size() && phase_ == Phase::Idle; }

 private:
  enum class Phase { Idle, Waiting, WaitingFor, Pressing, Dragging, Moving };
  std::pair<float, float> Resolve(const ScriptPoint& p, const ScriptCommand& c);
  [[noreturn]] void Fail(const ScriptCommand& c, const std::string& why) const;
  // Starts the command; returns true when it needs the frame about to run.
  bool Start(const ScriptCommand& c, float frameSeconds);

  std::vector<ScriptCommand> commands_;
  IScriptTarget& target_;
  size_t next_ = 0;
  Phase phase_ = Phase::Idle;
  const ScriptCommand* current_ = nullptr;  // the command whose frames are running
  double waitLeft_ = 0.0;   // double: a long wait counted down in float would stall
  double waited_ = 0.0;     // wait-for: game seconds so far
  int dragFrame_ = 0;
  std::pair<float, float> from_{}, to_{};
  // press ... release: the pointer is held down at held_.
  bool holding_ = false;
  std::pair<float, float> held_{};
};

constexpr int kDragFrames = 12;

}  // namespace engine
