#pragma once
// The local analytics services' record: one JSON object a line in `analytics.jsonl` in the data
// directory, with the service, the event name, its parameters in their order, the game time and
// the wall time. Each line goes to the file in one write as it happens, so a killed game loses at
// most the line being written. Past a size limit the file rolls over to `analytics.1.jsonl`
// (replacing the older one), so the two never hold more than twice the limit.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class EventLog {
 public:
  static constexpr std::uintmax_t kDefaultLimit = 4u * 1024u * 1024u;

  // Opens (creating) `file` for appending. A file that cannot be opened is reported once in the
  // log and the events are dropped: analytics never stop the game.
  explicit EventLog(std::filesystem::path file, std::uintmax_t limitBytes = kDefaultLimit);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Appends one line. `wallTime` in seconds since the epoch, UTC.
  void Write(const std::string& service, const std::string& name, const nlohmann::ordered_json& params,
             double gameTime, double wallTime);

  const std::filesystem::path& File() const { return file_; }
  std::filesystem::path RolledFile() const;

 private:
  void Open();
  void RollOver();

  std::filesystem::path file_;
  std::uintmax_t limit_;
  std::uintmax_t size_ = 0;
  int fd_ = -1;
  bool reported_ = false;
};

// "2026-12-23T19:04:30.250Z".
std::string UtcText(double secondsSinceEpoch);

}  // namespace platform
