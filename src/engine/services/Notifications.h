#pragma once
// The device's local notifications: channels the app registers, notifications it schedules on
// them for a wall-clock time, and cancelling what it scheduled.
#include <chrono>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;        // 0 (none) to 4 (high)
  bool bypassDoNotDisturb = false, showBadge = false, lights = false, vibration = false;
  int lockScreenVisibility = 0;  // 0: the service's default

  bool operator==(const NotificationChannel&) const = default;
};

struct ScheduledNotification {
  std::string channelId, title, text, smallIcon, largeIcon;
  std::chrono::system_clock::time_point fireTime;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  // Registering a channel again with the same identifier replaces it.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void CancelAll() = 0;
  // A notification on a channel that was never registered is refused (the service logs it).
  virtual void Send(const ScheduledNotification& notification) = 0;
};

// Remembers nothing: a bare World in a test.
class NoLocalNotifications final : public ILocalNotifications {
 public:
  void RegisterChannel(const NotificationChannel&) override {}
  void CancelAll() override {}
  void Send(const ScheduledNotification&) override {}
};

}  // namespace engine
