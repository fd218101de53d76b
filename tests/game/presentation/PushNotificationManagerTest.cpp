// At every start the game registers its ten daily channels and clears what an earlier run left
// scheduled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Notifications.h"
#include "support/GameHarness.h"

namespace game {
namespace {

struct KeptNotifications final : engine::ILocalNotifications {
  std::vector<engine::NotificationChannel> channels;
  std::vector<engine::ScheduledNotification> scheduled;
  void RegisterChannel(const engine::NotificationChannel& c) override { channels.push_back(c); }
  void CancelAll() override { scheduled.clear(); }
  void Send(const engine::ScheduledNotification& n) override { scheduled.push_back(n); }
};

TEST(PushNotificationManager, StartRegistersTheDailyChannelsAndClearsAnEarlierNotification) {
  KeptNotifications device;
  engine::ScheduledNotification earlier;
  earlier.channelId = "day-3";
  earlier.title = "from an older version";
  device.scheduled.push_back(earlier);
  GameHarness game({.notifications = &device});
  ASSERT_EQ(device.channels.size(), 10u);
  for (int n = 1; n <= 10; ++n) {
    const auto& c = device.channels[n - 1];
    EXPECT_EQ(c.id, "day-" + std::to_string(n));
    EXPECT_EQ(c.name, c.id);
    EXPECT_EQ(c.description, "Generic notifications");
    EXPECT_EQ(c.importance, 4);
    EXPECT_TRUE(c.bypassDoNotDisturb && c.showBadge && c.lights && c.vibration);
  }
  EXPECT_TRUE(device.scheduled.empty());
}

}  // namespace
}  // namespace game
