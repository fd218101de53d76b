#include "game/presentation/PushNotificationManager.h"

#include "engine/Log.h"
#include "engine/core/World.h"

namespace game {

void PushNotificationManager::Start() {
  RegisterChannels();
  ScheduleDailyPush();
}

void PushNotificationManager::RegisterChannels() {
  for (int n = 1; n <= kDailyChannels; ++n) {
    const std::string id = "day-" + std::to_string(n);
    RegisterNotificationChannel(id, id);
  }
}

void PushNotificationManager::RegisterNotificationChannel(const std::string& channelID, const std::string& channelName) {
  world().services().Notifications().RegisterChannel({.id = channelID,
                                                      .name = channelName,
                                                      .description = "Generic notifications",
                                                      .importance = 4,
                                                      .bypassDoNotDisturb = true,
                                                      .showBadge = true,
                                                      .lights = true,
                                                      .vibration = true,
                                                      .lockScreenVisibility = 0});
}

void PushNotificationManager::ScheduleDailyPush() {
  ClearAllPush();
  engine::Log::Info("Start schedule");
  engine::Log::Info("End schedule");
}

void PushNotificationManager::ClearAllPush() {
  engine::Log::Info("Clear All schedule");
  world().services().Notifications().CancelAll();
}

void PushNotificationManager::ScheduleNotification(const std::string& channelID, const std::string& title,
                                                   const std::string& description, long long time) {
  const auto fire = world().services().Clock().Now() + std::chrono::milliseconds(time);
  world().services().Notifications().Send(
      {.channelId = channelID, .title = title, .text = description, .smallIcon = "icon_0", .largeIcon = "icon_1", .fireTime = fire});
}

}  // namespace game
