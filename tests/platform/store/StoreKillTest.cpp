// A process killed at any moment while saving leaves a store that opens, in which every key holds
// one complete value it was given, and every write that had returned is still there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "../TempDir.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

constexpr int kKeys = 8;

uint32_t Fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// "rec|<n>|<key>|<payload>|<checksum>"; the payload length varies so records cross page boundaries
// and sometimes spill onto overflow pages.
std::string MakeRecord(int64_t n, int key) {
  std::string body = "rec|" + std::to_string(n) + "|" + std::to_string(key) + "|" +
                     std::string(static_cast<size_t>((n * 7919) % 6000), static_cast<char>('a' + n % 26));
  return body + "|" + std::to_string(Fnv1a(body));
}

struct Record {
  bool complete = false;
  int64_t n = -1;
  int key = -1;
};

Record ParseRecord(const std::string& text) {
  Record r;
  const size_t bar = text.rfind('|');
  if (bar == std::string::npos || text.rfind("rec|", 0) != 0) return r;
  const std::string body = text.substr(0, bar);
  if (std::to_string(Fnv1a(body)) != text.substr(bar + 1)) return r;
  const size_t a = body.find('|', 4), b = body.find('|', a + 1);
  r.n = std::stoll(body.substr(4, a - 4));
  r.key = std::stoi(body.substr(a + 1, b - a - 1));
  r.complete = MakeRecord(r.n, r.key) == text;
  return r;
}

// The child: writes a record and then a counter per key, forever, commits them together (a
// frame's end) and acknowledges each pair through the pipe once the commit has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int ackFd, int64_t start) {
  try {
    platform::SqlitePreferenceStore store(dir);
    for (int64_t n = start;; ++n) {
      const int key = static_cast<int>(n % kKeys);
      store.SetString("rec" + std::to_string(key), MakeRecord(n, key));
      store.SetInt("int" + std::to_string(key), static_cast<int>(n));
      store.Flush();
      if (store.PendingCount() != 0) _exit(5);
      if (write(ackFd, &n, sizeof n) != sizeof n) _exit(4);
    }
  } catch (...) {
    _exit(3);
  }
}

TEST(StoreKillTest, EveryKeyHoldsACompleteWrittenValueAfterEachKill) {
  platform_test::TempDir dir;
  std::mt19937 rng(20261223);
  std::array<int64_t, kKeys> acked;
  acked.fill(-1);
  int64_t next = 0;
  int64_t totalAcks = 0;

  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriteUntilKilled(dir.path(), fds[1], next);
    }
    close(fds[1]);

    // Mostly short lives, some long enough for the journal to reach a checkpoint.
    const int delayMs = round % 5 == 4 ? 100 + static_cast<int>(rng() % 200) : static_cast<int>(rng() % 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with status " << status;

    int64_t n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n) {
      acked[n % kKeys] = std::max(acked[n % kKeys], n);
      next = std::max(next, n + 1);
      ++totalAcks;
    }
    close(fds[0]);

    platform::SqlitePreferenceStore store(dir.path());
    for (const std::string& key : store.Keys())
      EXPECT_TRUE(key.rfind("rec", 0) == 0 || key.rfind("int", 0) == 0) << "stray key " << key;
    for (int k = 0; k < kKeys; ++k) {
      const std::string recKey = "rec" + std::to_string(k), intKey = "int" + std::to_string(k);
      if (acked[k] < 0 && !store.HasKey(recKey)) continue;
      ASSERT_EQ(store.TypeOf(recKey), engine::PrefType::String) << recKey;
      const Record rec = ParseRecord(store.GetString(recKey));
      ASSERT_TRUE(rec.complete) << recKey << " holds a broken value";
      EXPECT_EQ(rec.key, k);
      EXPECT_EQ(rec.n % kKeys, k);
      EXPECT_GE(rec.n, acked[k]) << recKey << " lost a write that had returned";
      if (acked[k] >= 0) {
        ASSERT_EQ(store.TypeOf(intKey), engine::PrefType::Int) << intKey;
        const int64_t counter = store.GetInt(intKey, -1);
        EXPECT_GE(counter, acked[k]) << intKey << " lost a write that had returned";
        // Writes commit in order: the counter never runs ahead of the record written before it.
        EXPECT_LE(counter, rec.n) << intKey;
      }
    }
  }
  EXPECT_GT(totalAcks, 0) << "the writer never completed a write; the kills proved nothing";
}

}  // namespace
