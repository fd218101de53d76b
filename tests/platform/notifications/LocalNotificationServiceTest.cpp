// The local notification service: what it keeps across runs, when it shows a notification, and
// that a title reaches the desktop's service as one argument whatever it holds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/TempDir.h"
#include "platform/notifications/LocalNotificationService.h"
#include "support/TestServices.h"

namespace {

using platform::LocalNotificationService;

struct Shown {
  std::vector<std::string> titles, texts;
  platform::NotificationDisplay Display() {
    return [this](const engine::NotificationChannel&, const engine::ScheduledNotification& n) {
      titles.push_back(n.title);
      texts.push_back(n.text);
      return true;
    };
  }
};

engine::NotificationChannel Channel(const std::string& id, const std::string& name) {
  engine::NotificationChannel c;
  c.id = id;
  c.name = name;
  return c;
}

engine::ScheduledNotification Note(const std::string& channel, const std::string& title, const std::string& text,
                                   std::chrono::system_clock::time_point at) {
  engine::ScheduledNotification n;
  n.channelId = channel;
  n.title = title;
  n.text = text;
  n.largeIcon = "icon_1";
  n.fireTime = at;
  return n;
}

engine::ScheduledNotification At(game::ManualClock& clock, double seconds, const std::string& title) {
  return {.channelId = "day-1", .title = title, .text = "t", .smallIcon = "icon_0", .largeIcon = "icon_1",
          .fireTime = clock.now + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000))};
}

TEST(LocalNotificationService, ChannelsAndScheduledNotificationsOutliveTheRun) {
  platform_test::TempDir dir;
  game::ManualClock clock;
  const auto file = dir.path() / "notifications.json";
  {
    LocalNotificationService service(file, clock, nullptr);
    service.RegisterChannel(Channel("day-1", "day-1"));
    service.RegisterChannel(Channel("day-1", "renamed"));  // the same id replaces
    service.Send(At(clock, 60, "later"));
  }
  LocalNotificationService again(file, clock, nullptr);
  ASSERT_EQ(again.Channels().size(), 1u);
  EXPECT_EQ(again.Channels()[0].name, "renamed");
  ASSERT_EQ(again.Scheduled().size(), 1u);
  EXPECT_EQ(again.Scheduled()[0].title, "later");
  EXPECT_EQ(again.Scheduled()[0].fireTime, At(clock, 60, "").fireTime);
  again.CancelAll();
  EXPECT_TRUE(LocalNotificationService(file, clock, nullptr).Scheduled().empty());
}

TEST(LocalNotificationService, ShowsEachNotificationOnceItsTimeHasCome) {
  platform_test::TempDir dir;
  game::ManualClock clock;
  Shown shown;
  LocalNotificationService service(dir.path() / "n.json", clock, shown.Display());
  service.RegisterChannel(Channel("day-1", "day-1"));
  service.Send(At(clock, 10, "second"));
  service.Send(At(clock, 5, "first"));
  service.Send(Note("day-9", "no channel", "t", clock.now));  // refused
  service.Advance();
  EXPECT_TRUE(shown.titles.empty());
  clock.Advance(5);
  service.Advance();
  EXPECT_EQ(shown.titles, std::vector<std::string>{"first"});
  clock.Advance(100);
  service.Advance();
  service.Advance();
  EXPECT_EQ(shown.titles, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(service.Scheduled().empty());
}

TEST(LocalNotificationService, AnUnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
  platform_test::TempDir dir;
  game::ManualClock clock;
  const auto file = dir.path() / "notifications.json";
  std::ofstream(file) << "{\"channels\": [ {\"id\": 3 ";
  LocalNotificationService service(file, clock, nullptr);
  EXPECT_TRUE(service.Channels().empty());
  auto aside = file;
  aside += ".unreadable";
  EXPECT_TRUE(std::filesystem::exists(aside));
}

TEST(DesktopNotificationDisplay, PassesTitleAndTextAsArgumentsNeverThroughAShell) {
  platform_test::TempDir dir;
  // A stand-in for the desktop's command that writes the arguments it was given, one a line.
  const auto bin = dir.path() / "bin";
  std::filesystem::create_directories(bin);
  const auto out = dir.path() / "args.txt";
  {
    std::ofstream script(bin / "notify-send");
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << "'\n";
  }
  std::filesystem::permissions(bin / "notify-send", std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* oldBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string savedBus = oldBus ? oldBus : "";
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  auto display = platform::DesktopNotificationDisplay();
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_FALSE(platform::DesktopNotificationDisplay()) << "no session bus, no desktop display";
  setenv("PATH", oldPath.c_str(), 1);
  if (oldBus) setenv("DBUS_SESSION_BUS_ADDRESS", savedBus.c_str(), 1);

  ASSERT_TRUE(display);
  const std::string hostile = "-x; touch '" + (dir.path() / "pwned").string() + "' $(id)";
  EXPECT_TRUE(display(Channel("day-1", "day-1"), Note("day-1", hostile, "`ls`", {})));
  std::ifstream in(out);
  std::vector<std::string> args;
  for (std::string line; std::getline(in, line);) args.push_back(line);
  ASSERT_GE(args.size(), 3u);
  EXPECT_EQ(args[args.size() - 2], hostile);
  EXPECT_EQ(args.back(), "`ls`");
  EXPECT_EQ(args[args.size() - 3], "--");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

}  // namespace
