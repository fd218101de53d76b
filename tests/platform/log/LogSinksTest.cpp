#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "../TempDir.h"
#include "platform/log/LogSinks.h"

namespace {

using engine::LogLevel;

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogSinksTest, StderrSinkWritesLevelAndText) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  platform::StderrLogSink sink(f);
  sink.Write(LogLevel::Warning, "heart ran dry");
  sink.Write(LogLevel::Info, "");
  std::rewind(f);
  char buf[128] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "[Warning] heart ran dry\n[Info] \n");
}

TEST(LogSinksTest, FileSinkAppendsTimestampedLinesThatAreOnDiskAtOnce) {
  platform_test::TempDir dir;
  const auto path = dir.path() / "heartflow.log";
  { std::ofstream(path) << "from an earlier run\n"; }
  platform::FileLogSink sink(dir.path());
  EXPECT_EQ(sink.Path(), path);
  sink.Write(LogLevel::Info, "haptics: success");
  sink.Write(LogLevel::Error, "store: damaged");
  // Read while the sink is still open: line buffering must already have written both.
  const std::string text = ReadAll(path);
  const std::regex expected(
      "from an earlier run\n"
      "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z \\[Info\\] haptics: success\n"
      "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z \\[Error\\] store: damaged\n");
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(LogSinksTest, FileSinkThatCannotOpenSaysWhichFile) {
  platform_test::TempDir dir;
  const auto missing = dir.path() / "no-such-dir";
  try {
    platform::FileLogSink sink(missing);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((missing / "heartflow.log").string()), std::string::npos) << e.what();
  }
}

TEST(LogSinksTest, ConsoleKeepsTheNewestLinesInOrder) {
  platform::ConsoleLogSink console(3);
  EXPECT_EQ(console.Revision(), 0u);
  for (int i = 1; i <= 5; ++i) console.Write(i == 5 ? LogLevel::Error : LogLevel::Info, "line " + std::to_string(i));
  ASSERT_EQ(console.Lines().size(), 3u);
  EXPECT_EQ(console.Lines()[0].text, "line 3");
  EXPECT_EQ(console.Lines()[2].text, "line 5");
  EXPECT_EQ(console.Lines()[2].level, LogLevel::Error);
  EXPECT_EQ(console.Revision(), 5u);
  console.Clear();
  EXPECT_TRUE(console.Lines().empty());

  platform::ConsoleLogSink tiny(0);  // a zero capacity still shows the latest line
  tiny.Write(LogLevel::Info, "a");
  tiny.Write(LogLevel::Info, "b");
  ASSERT_EQ(tiny.Lines().size(), 1u);
  EXPECT_EQ(tiny.Lines()[0].text, "b");
}

}  // namespace
