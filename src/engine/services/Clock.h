#pragma once
// Wall clock and time zone, injectable so tests can move the date.
#include <chrono>

namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::chrono::system_clock::time_point Now() const = 0;   // UTC
  virtual std::chrono::minutes UtcOffset() const = 0;              // local time = Now() + offset
};

class INetwork {
 public:
  virtual ~INetwork() = default;
  virtual bool IsReachable() const = 0;
};

}  // namespace engine
