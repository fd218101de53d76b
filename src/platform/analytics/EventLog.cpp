#include "platform/analytics/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>

#include "engine/Log.h"

namespace platform {

EventLog::EventLog(std::filesystem::path file, std::uintmax_t limitBytes) : file_(std::move(file)), limit_(limitBytes) {
  Open();
}

EventLog::~EventLog() {
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path EventLog::RolledFile() const {
  std::filesystem::path rolled = file_;
  rolled.replace_extension(".1" + file_.extension().string());
  return rolled;
}

void EventLog::Open() {
  fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    if (!reported_) engine::Log::Warning(file_.string() + ": cannot be opened (" + std::strerror(errno) + "); analytics events are dropped");
    reported_ = true;
    return;
  }
  std::error_code ec;
  size_ = std::filesystem::file_size(file_, ec);
  if (ec) size_ = 0;
}

void EventLog::RollOver() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::error_code ec;
  std::filesystem::rename(file_, RolledFile(), ec);
  if (ec) std::filesystem::remove(file_, ec);
  Open();
  size_ = 0;
}

void EventLog::Write(const std::string& service, const std::string& name, const nlohmann::ordered_json& params,
                     double gameTime, double wallTime) {
  nlohmann::ordered_json line;
  line["service"] = service;
  line["name"] = name;
  line["params"] = params.is_null() ? nlohmann::ordered_json::object() : params;
  line["time"] = std::round(gameTime * 1000.0) / 1000.0;
  line["wall"] = UtcText(wallTime);
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
  if (size_ > 0 && size_ + text.size() > limit_) RollOver();
  if (fd_ < 0) return;
  // One write per line: the line is whole in the file or not there.
  const ssize_t written = ::write(fd_, text.data(), text.size());
  if (written < 0) {
    if (!reported_) engine::Log::Warning(file_.string() + ": write failed (" + std::strerror(errno) + ")");
    reported_ = true;
    return;
  }
  size_ += static_cast<std::uintmax_t>(written);
}

std::string UtcText(double secondsSinceEpoch) {
  const double whole = std::floor(secondsSinceEpoch);
  const std::time_t t = static_cast<std::time_t>(whole);
  const int millis = static_cast<int>(std::lround((secondsSinceEpoch - whole) * 1000.0)) % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char out[96];
  std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  return out;
}

}  // namespace platform
