#include "platform/window/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

long MillisecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat is the start time in clock ticks since boot. The command name
  // (field 2) may hold spaces and parentheses, so count from the last ')'.
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) startTicks = std::stoull(field);
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  const long long startMs = static_cast<long long>(startTicks) * 1000 / ticksPerSecond;
  return nowMs >= startMs ? static_cast<long>(nowMs - startMs) : -1;
}

}  // namespace platform
