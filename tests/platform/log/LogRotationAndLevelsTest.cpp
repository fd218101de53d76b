// The log over a long run: the file rotates at its size limit and keeps a fixed number of old
// files; routine lines are below the default level; the terminal shows only what its sink asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "../TempDir.h"
#include "engine/Log.h"
#include "platform/log/LogSinks.h"

namespace {

using engine::Log;
using engine::LogLevel;

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The numbers of the "line N" lines of a file, in file order.
std::vector<int> LineNumbers(const std::filesystem::path& p) {
  std::vector<int> numbers;
  std::istringstream in(ReadAll(p));
  for (std::string line; std::getline(in, line);) {
    const auto at = line.rfind("line ");
    if (at != std::string::npos) numbers.push_back(std::stoi(line.substr(at + 5)));
  }
  return numbers;
}

TEST(LogRotation, TheFileRotatesAtItsLimitKeepingTheNewestLinesInOrder) {
  platform_test::TempDir dir;
  constexpr std::uintmax_t kLimit = 1000;
  platform::FileLogSink sink(dir.path(), kLimit, 2);
  for (int i = 1; i <= 200; ++i) sink.Write(LogLevel::Info, "line " + std::to_string(i));

  const auto current = LineNumbers(sink.Path());
  const auto older = LineNumbers(sink.OldPath(1));
  const auto oldest = LineNumbers(sink.OldPath(2));
  EXPECT_FALSE(std::filesystem::exists(sink.OldPath(3))) << "only two old files are kept";
  EXPECT_LE(std::filesystem::file_size(sink.Path()), kLimit);
  for (const auto& p : {sink.OldPath(1), sink.OldPath(2)}) {
    EXPECT_LE(std::filesystem::file_size(p), kLimit) << p;
    EXPECT_GT(std::filesystem::file_size(p), kLimit - 100) << p << " rotated long before it was full";
  }
  // The three files hold one unbroken run of lines ending with the last one written.
  std::vector<int> all = oldest;
  all.insert(all.end(), older.begin(), older.end());
  all.insert(all.end(), current.begin(), current.end());
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), 200);
  for (size_t i = 1; i < all.size(); ++i) ASSERT_EQ(all[i], all[i - 1] + 1) << "a line lost at " << all[i - 1];
}

TEST(LogRotation, ALargeFileFromAnEarlierRunRotatesBeforeTheFirstNewLine) {
  platform_test::TempDir dir;
  const auto path = dir.path() / platform::FileLogSink::kFileName;
  { std::ofstream(path) << std::string(5000, 'x') << "\n"; }
  platform::FileLogSink sink(dir.path(), 1000, 1);
  sink.Write(LogLevel::Warning, "line 1");
  EXPECT_EQ(LineNumbers(path), std::vector<int>{1});
  EXPECT_EQ(std::filesystem::file_size(sink.OldPath(1)), 5001u) << "the earlier run's log is kept whole";
}

TEST(LogRotation, WithNoOldFilesKeptTheFileStartsAfresh) {
  platform_test::TempDir dir;
  platform::FileLogSink sink(dir.path(), 200, 0);
  for (int i = 1; i <= 20; ++i) sink.Write(LogLevel::Info, "line " + std::to_string(i));
  EXPECT_FALSE(std::filesystem::exists(sink.OldPath(1)));
  EXPECT_LE(std::filesystem::file_size(sink.Path()), 200u);
  EXPECT_EQ(LineNumbers(sink.Path()).back(), 20);
}

TEST(LogRotation, WhenRotatingFailsLoggingGoesOnInTheFullFileAndSaysSoOnce) {
  platform_test::TempDir dir;
  platform::FileLogSink sink(dir.path(), 200, 1);
  // A directory with something in it where the old file must go: neither removed nor replaced.
  std::filesystem::create_directories(sink.OldPath(1) / "blocker");
  ::testing::internal::CaptureStderr();
  for (int i = 1; i <= 40; ++i) sink.Write(LogLevel::Info, "line " + std::to_string(i));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot rotate"), std::string::npos) << err;
  EXPECT_EQ(err.find("cannot rotate"), err.rfind("cannot rotate")) << "said more than once: " << err;
  const auto lines = LineNumbers(sink.Path());
  ASSERT_EQ(lines.size(), 40u) << "no line may be lost";
  EXPECT_EQ(lines.front(), 1);
}

TEST(LogLevels, DebugLinesAreDroppedUnlessTheLevelAsksForThem) {
  platform::ConsoleLogSink console(50);
  Log::AddSink(&console);
  ASSERT_EQ(Log::Level(), LogLevel::Info) << "the default level";
  Log::Debug("haptics: success");
  Log::Info("info");
  Log::SetLevel(LogLevel::Debug);
  Log::Debug("haptics: warning");
  Log::SetLevel(LogLevel::Error);
  Log::Warning("dropped at error level");
  Log::Error("error");
  Log::SetLevel(LogLevel::Info);
  Log::RemoveSink(&console);
  std::vector<std::pair<LogLevel, std::string>> got;
  for (const auto& l : console.Lines()) got.emplace_back(l.level, l.text);
  EXPECT_EQ(got, (std::vector<std::pair<LogLevel, std::string>>{
                     {LogLevel::Info, "info"}, {LogLevel::Debug, "haptics: warning"}, {LogLevel::Error, "error"}}));
}

TEST(LogLevels, NamesReadBackInAnyCase) {
  struct Case {
    const char* text;
    std::optional<LogLevel> level;
  };
  const Case cases[] = {{"debug", LogLevel::Debug}, {"INFO", LogLevel::Info}, {"Warning", LogLevel::Warning},
                        {"error", LogLevel::Error}, {"warn", std::nullopt},   {"", std::nullopt},
                        {"debug ", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(engine::LogLevelFromName(c.text), c.level) << '"' << c.text << '"';
  EXPECT_STREQ(engine::LogLevelName(LogLevel::Debug), "Debug");
}

TEST(LogLevels, TheTerminalSinkLeavesOutLinesBelowItsLevel) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  platform::StderrLogSink sink(f, LogLevel::Warning);
  sink.Write(LogLevel::Debug, "haptics: success");
  sink.Write(LogLevel::Info, "screenshot: a.png");
  sink.Write(LogLevel::Warning, "audio: no device");
  sink.Write(LogLevel::Error, "store: damaged");
  std::rewind(f);
  char buf[256] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "[Warning] audio: no device\n[Error] store: damaged\n");
}

}  // namespace
