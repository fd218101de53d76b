#pragma once
// Prepares the device's local notifications: registers the ten daily channels when it starts and
// clears whatever an earlier run scheduled. It can schedule one notification, which nothing in the
// game asks for, so the game shows no notifications of its own.
#include <string>

#include "engine/core/Component.h"

namespace game {

class PushNotificationManager : public engine::Component {
 public:
  static constexpr const char* kSingletonName = "PushNotificationManager";
  static constexpr int kDailyChannels = 10;

  void Start() override;

  void RegisterChannels();
  void RegisterNotificationChannel(const std::string& channelID, const std::string& channelName);
  void ScheduleDailyPush();
  void ClearAllPush();
  // `time` is a delay in milliseconds from now.
  void ScheduleNotification(const std::string& channelID, const std::string& title, const std::string& description,
                            long long time);
  void AskNotificationPermission() {}
};

}  // namespace game
