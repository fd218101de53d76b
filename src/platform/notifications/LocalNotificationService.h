#pragma once
// The local notification service: channels and scheduled notifications kept in one JSON file in
// the data directory, so they outlive the run as a phone's do. A notification whose time has
// come is shown through the desktop's notification service (the `notify-send` command, run with
// an argument list and no shell) when a session bus is there, and written to the log otherwise.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/Clock.h"
#include "engine/services/Notifications.h"

namespace platform {

// Shows one notification; returns false when it could not be shown.
using NotificationDisplay = std::function<bool(const engine::NotificationChannel&, const engine::ScheduledNotification&)>;

// The desktop's display: `notify-send` found on PATH with a session bus to talk to; else none.
NotificationDisplay DesktopNotificationDisplay();

class LocalNotificationService final : public engine::ILocalNotifications {
 public:
  // Reads `file` if it exists; a file it cannot read whole is moved aside (named in the log)
  // and the service starts empty. `display` may be empty: notifications are then only logged.
  LocalNotificationService(std::filesystem::path file, const engine::IClock& clock, NotificationDisplay display);

  void RegisterChannel(const engine::NotificationChannel& channel) override;
  void CancelAll() override;
  void Send(const engine::ScheduledNotification& notification) override;

  // Shows every notification whose time has come, and forgets it.
  void Advance();

  const std::vector<engine::NotificationChannel>& Channels() const { return channels_; }
  const std::vector<engine::ScheduledNotification>& Scheduled() const { return scheduled_; }

 private:
  void Load();
  void Save() const;

  std::filesystem::path file_;
  const engine::IClock& clock_;
  NotificationDisplay display_;
  std::vector<engine::NotificationChannel> channels_;
  std::vector<engine::ScheduledNotification> scheduled_;
};

}  // namespace platform
