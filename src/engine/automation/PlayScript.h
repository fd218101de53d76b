#pragma once
// Scripted input for automation: a text of commands, one per line, played against a running world.
//   wait S            advance S seconds of game time
//   tap NAME          press and release on the node whose name path ends with NAME
//   drag FROM TO      press at FROM, move to TO over a few frames, release; FROM/TO are names or x,y
//   key K             press a key ("s", "escape", ...)
//   screenshot FILE   write a picture of the current frame
//   state FILE        write the state snapshot
// Blank lines and lines starting with '#' are ignored.
#include <optional>
#include <stdexcept>
#include <string>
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
  enum class Kind { Wait, Tap, Drag, Key, Screenshot, State };
  Kind kind = Kind::Wait;
  int line = 0;
  float seconds = 0.0f;
  ScriptPoint from, to;   // tap uses from
  std::string text;       // key name or file
};

// Parses a script; a bad line throws PlayScriptError naming the file, line and problem.
std::vector<ScriptCommand> ParsePlayScript(const std::string& text, const std::string& sourceName);
std::vector<ScriptCommand> LoadPlayScript(const std::string& path);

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
  virtual void Screenshot(const std::string& file) = 0;
  virtual void State(const std::string& file) = 0;
};

// Plays commands frame by frame. Call Step once per frame before the world's frame, with the
// game time that frame will advance. Presses span frames so the world sees down, then up.
class PlayScriptRunner {
 public:
  PlayScriptRunner(std::vector<ScriptCommand> commands, IScriptTarget& target);

  // Returns false once every command has run.
  bool Step(float frameSeconds);
  bool Finished() const { return next_ >= commands_.size() && phase_ == Phase::Idle; }

 private:
  enum class Phase { Idle, Waiting, Pressing, Dragging };
  std::pair<float, float> Resolve(const ScriptPoint& p, int line);

  std::vector<ScriptCommand> commands_;
  IScriptTarget& target_;
  size_t next_ = 0;
  Phase phase_ = Phase::Idle;
  float waitLeft_ = 0.0f;
  int dragFrame_ = 0;
  std::pair<float, float> from_{}, to_{};
};

constexpr int kDragFrames = 12;

}  // namespace engine
