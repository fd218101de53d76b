#pragma once
// Services for whole-game tests: haptics that remember what they played, and a wall clock that
// moves only when the test moves it.
#include <chrono>
#include <string>
#include <vector>

#include "engine/services/Clock.h"
#include "engine/services/Haptics.h"

namespace game {

class RecordingHaptics final : public engine::IHaptics {
 public:
  void Play(const std::string& pattern) override { patterns.push_back(pattern); }
  std::vector<std::string> patterns;
};

class ManualClock final : public engine::IClock {
 public:
  // 2026-01-05 09:00 UTC, a Monday: far from any day or month boundary.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + std::chrono::seconds(1767603600);
  std::chrono::minutes offset{0};

  std::chrono::system_clock::time_point Now() const override { return now; }
  std::chrono::minutes UtcOffset() const override { return offset; }
  void Advance(double seconds) {
    now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
  }
};

}  // namespace game
