#include "platform/notifications/LocalNotificationService.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

extern char** environ;

namespace platform {
namespace {

using nlohmann::json;

int64_t Millis(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::optional<std::filesystem::path> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Runs the program with these arguments, no shell between, and waits for it.
bool RunArgv(const std::filesystem::path& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string name = program.string();
  argv.push_back(name.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, name.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

NotificationDisplay DesktopNotificationDisplay() {
  auto program = FindOnPath("notify-send");
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!program || !bus || !*bus) return {};
  return [program = *program](const engine::NotificationChannel& channel, const engine::ScheduledNotification& n) {
    const char* urgency = channel.importance >= 4 ? "critical" : channel.importance >= 3 ? "normal" : "low";
    // "--" ends the options: a title starting with '-' stays a title.
    return RunArgv(program, {"--app-name=Heartflow", std::string("--urgency=") + urgency,
                             "--icon=" + n.largeIcon, "--", n.title, n.text});
  };
}

LocalNotificationService::LocalNotificationService(std::filesystem::path file, const engine::IClock& clock,
                                                   NotificationDisplay display)
    : file_(std::move(file)), clock_(clock), display_(std::move(display)) {
  Load();
}

void LocalNotificationService::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  try {
    std::ifstream in(file_);
    const json root = json::parse(in);
    std::vector<engine::NotificationChannel> channels;
    for (const auto& c : root.at("channels")) {
      channels.push_back({.id = c.at("id").get<std::string>(),
                          .name = c.at("name").get<std::string>(),
                          .description = c.at("description").get<std::string>(),
                          .importance = c.at("importance").get<int>(),
                          .bypassDoNotDisturb = c.at("bypassDoNotDisturb").get<bool>(),
                          .showBadge = c.at("showBadge").get<bool>(),
                          .lights = c.at("lights").get<bool>(),
                          .vibration = c.at("vibration").get<bool>(),
                          .lockScreenVisibility = c.at("lockScreenVisibility").get<int>()});
    }
    std::vector<engine::ScheduledNotification> scheduled;
    for (const auto& n : root.at("scheduled")) {
      scheduled.push_back({.channelId = n.at("channelId").get<std::string>(),
                           .title = n.at("title").get<std::string>(),
                           .text = n.at("text").get<std::string>(),
                           .smallIcon = n.at("smallIcon").get<std::string>(),
                           .largeIcon = n.at("largeIcon").get<std::string>(),
                           .fireTime = std::chrono::system_clock::time_point(
                               std::chrono::milliseconds(n.at("fireTimeMs").get<int64_t>()))});
    }
    channels_ = std::move(channels);
    scheduled_ = std::move(scheduled);
  } catch (const std::exception& e) {
    // Kept aside, not lost: someone may want to see what was in it.
    std::filesystem::path aside = file_;
    aside += ".unreadable";
    std::filesystem::rename(file_, aside, ec);
    engine::Log::Warning("notifications: " + file_.string() + " could not be read (" + e.what() + "); moved to " +
                         aside.string() + ", starting with no channels");
  }
}

void LocalNotificationService::Save() const {
  json channels = json::array(), scheduled = json::array();
  for (const auto& c : channels_)
    channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description},
                        {"importance", c.importance}, {"bypassDoNotDisturb", c.bypassDoNotDisturb},
                        {"showBadge", c.showBadge}, {"lights", c.lights}, {"vibration", c.vibration},
                        {"lockScreenVisibility", c.lockScreenVisibility}});
  for (const auto& n : scheduled_)
    scheduled.push_back({{"channelId", n.channelId}, {"title", n.title}, {"text", n.text},
                         {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"fireTimeMs", Millis(n.fireTime)}});
  const json root = {{"channels", channels}, {"scheduled", scheduled}};
  // Written whole through a temporary file, so a crash leaves the old file or the new one.
  std::filesystem::path temp = file_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << root.dump(1) << "\n";
    if (!out) {
      engine::Log::Warning("notifications: cannot write " + temp.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file_, ec);
  if (ec) engine::Log::Warning("notifications: cannot write " + file_.string() + ": " + ec.message());
}

void LocalNotificationService::RegisterChannel(const engine::NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  // Every start registers every channel again; a channel kept as it was needs no write.
  if (it != channels_.end() && *it == channel) return;
  if (it != channels_.end()) *it = channel;
  else channels_.push_back(channel);
  Save();
}

void LocalNotificationService::CancelAll() {
  if (scheduled_.empty()) return;
  engine::Log::Info("notifications: " + std::to_string(scheduled_.size()) + " scheduled cancelled");
  scheduled_.clear();
  Save();
}

void LocalNotificationService::Send(const engine::ScheduledNotification& notification) {
  if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == notification.channelId; })) {
    engine::Log::Warning("notifications: no channel \"" + notification.channelId + "\"; \"" + notification.title +
                         "\" not scheduled");
    return;
  }
  scheduled_.push_back(notification);
  Save();
}

void LocalNotificationService::Advance() {
  const auto now = clock_.Now();
  std::vector<engine::ScheduledNotification> due;
  auto keep = std::stable_partition(scheduled_.begin(), scheduled_.end(), [&](const auto& n) { return n.fireTime > now; });
  if (keep == scheduled_.end()) return;
  due.assign(keep, scheduled_.end());
  scheduled_.erase(keep, scheduled_.end());
  Save();
  for (const auto& n : due) {
    auto channel = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == n.channelId; });
    const bool shown = display_ && channel != channels_.end() && display_(*channel, n);
    engine::Log::Info(std::string("notification") + (shown ? " shown" : " (no desktop notification service)") + ": [" +
                      n.channelId + "] " + n.title + ": " + n.text);
  }
}

}  // namespace platform
