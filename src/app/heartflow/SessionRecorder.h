#pragma once
// Writes a session's input as a play script: every pointer and key event with the frame it took
// effect in, and waits between them in game seconds, so that `--play FILE` with the same seed,
// frame time and flavour runs the same frames with the same input and ends in the same state.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace app {

struct RecordingSettings {
  uint32_t seed = 0;
  float frameSeconds = 1.0f / 60.0f;
  std::string flavour;
  bool autoplay = false;
};

class SessionRecorder {
 public:
  explicit SessionRecorder(RecordingSettings settings);

  // Call once before each world frame; events seen until the next call belong to that frame.
  void BeginFrame() { ++frame_; }
  void Observe(const engine::Input::Applied& event);

  // The whole script, ending with the wait that runs the session's last frame.
  std::string Script() const;
  // Writes Script() whole (see WriteOutputFile); throws OutputFileError.
  void Write(const std::filesystem::path& path) const;

 private:
  std::string Wait(int64_t frames) const;

  RecordingSettings settings_;
  std::vector<std::string> lines_;
  int64_t frame_ = -1;          // the frame running now
  int64_t lastEventFrame_ = 0;  // where the next wait starts counting
};

}  // namespace app
