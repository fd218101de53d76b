#pragma once
// Test doubles for the save store: a store that counts writes per key and can be made to fail,
// a fixed clock, a sink that keeps log lines, and a fixture that holds the three.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/PreferenceStore.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace savetest {

class CountingStore final : public engine::IPreferenceStore {
 public:
  bool failWrites = false;
  std::map<std::string, int> stringWrites;
  std::vector<std::string> writeOrder;  // key of every text write, in order

  int WritesOf(const std::string& key) const {
    auto it = stringWrites.find(key);
    return it == stringWrites.end() ? 0 : it->second;
  }

  bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
  std::optional<engine::PrefType> TypeOf(const std::string& key) const override { return inner_.TypeOf(key); }
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return inner_.GetString(key, fallback);
  }
  int GetInt(const std::string& key, int fallback = 0) const override { return inner_.GetInt(key, fallback); }
  float GetFloat(const std::string& key, float fallback = 0.0f) const override {
    return inner_.GetFloat(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override {
    if (failWrites) throw engine::StoreError("disk full");
    ++stringWrites[key];
    writeOrder.push_back(key);
    inner_.SetString(key, value);
  }
  void SetInt(const std::string& key, int value) override { inner_.SetInt(key, value); }
  void SetFloat(const std::string& key, float value) override { inner_.SetFloat(key, value); }
  void DeleteKey(const std::string& key) override { inner_.DeleteKey(key); }
  std::vector<std::string> Keys() const override { return inner_.Keys(); }

 private:
  platform::MemoryPreferenceStore inner_;
};

// 2026-12-23 10:15:00 UTC.
class FixedClock final : public engine::IClock {
 public:
  std::chrono::system_clock::time_point now =
      std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{10} +
      std::chrono::minutes{15};
  std::chrono::system_clock::time_point Now() const override { return now; }
  std::chrono::minutes UtcOffset() const override { return std::chrono::minutes{0}; }
};

class LogCapture final : public engine::ILogSink {
 public:
  LogCapture() { engine::Log::AddSink(this); }
  ~LogCapture() override { engine::Log::RemoveSink(this); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(engine::LogLevel level, std::string_view line) override {
    lines.push_back({level, std::string(line)});
  }
  // Lines of `level` that contain every one of `parts`.
  int Count(engine::LogLevel level, std::initializer_list<std::string_view> parts) const {
    int n = 0;
    for (const auto& l : lines) {
      if (l.level != level) continue;
      bool all = true;
      for (auto p : parts) all = all && l.text.find(p) != std::string::npos;
      n += all;
    }
    return n;
  }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;
};

// A store, a clock and a log capture, and records loaded from that store as a start would.
class RecordTest : public ::testing::Test {
 protected:
  template <class R>
  R Load() {
    R record;
    record.SetStore(&store, &clock);
    record.LoadData();
    return record;
  }

  CountingStore store;
  FixedClock clock;
  LogCapture log;
};

}  // namespace savetest
