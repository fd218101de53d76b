#pragma once
// A clock for headless runs: the wall time at the start plus the real time the World has run,
// so a scripted hour of play is an hour on the clock too (a headless frame takes microseconds).
// The time zone is the system's.
#include <chrono>

#include "engine/services/Clock.h"
#include "platform/services/SystemClock.h"

namespace engine {
class World;
}

namespace platform {

class RunClock final : public engine::IClock {
 public:
  RunClock() : start_(std::chrono::system_clock::now()) {}
  void AttachWorld(const engine::World* world) { world_ = world; }
  std::chrono::system_clock::time_point Now() const override;
  std::chrono::minutes UtcOffset() const override { return system_.UtcOffset(); }

 private:
  std::chrono::system_clock::time_point start_;
  const engine::World* world_ = nullptr;
  SystemClock system_;
};

}  // namespace platform
