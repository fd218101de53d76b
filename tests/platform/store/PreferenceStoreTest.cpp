// Behaviour both preference stores share: typed round trips, type changes, deletion and keys.
// The SQLite store is also checked after reopening the file, which is what a real restart sees.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>

#include "../TempDir.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

using engine::PrefType;

struct MemoryBackend {
  std::unique_ptr<engine::IPreferenceStore> store = std::make_unique<platform::MemoryPreferenceStore>();
  void Reopen() {}
};

struct SqliteBackend {
  platform_test::TempDir dir;
  std::unique_ptr<engine::IPreferenceStore> store = std::make_unique<platform::SqlitePreferenceStore>(dir.path());
  void Reopen() {
    store.reset();
    store = std::make_unique<platform::SqlitePreferenceStore>(dir.path());
  }
};

template <typename Backend>
class PreferenceStoreTest : public ::testing::Test {
 protected:
  engine::IPreferenceStore& Store() { return *backend_.store; }
  void Reopen() { backend_.Reopen(); }

  // Runs a check now and again after the store has been closed and opened.
  template <typename Check>
  void BothSidesOfReopen(Check check) {
    check();
    Reopen();
    check();
  }

 private:
  Backend backend_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
class BackendNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(PreferenceStoreTest, Backends, BackendNames);

TYPED_TEST(PreferenceStoreTest, StringsRoundTripByteForByte) {
  const std::string cases[] = {
      "",
      "plain",
      "\xE5\xBF\x83\xE8\x87\x9F \xE2\x9D\xA4 \xC3\xBC\xC3\x9F \xF0\x9F\xA9\xB8",  // CJK, heart, umlauts, emoji
      std::string(1 << 20, 'x') + "end",
      "it's \"quoted\"'); DROP TABLE prefs; --",
      std::string("nul\0inside", 10),
      R"({"IsChangeData":false,"soundOn":false,"effectOn":false,"vibrationOn":true})",
      "line1\nline2\r\n\ttab",
  };
  for (size_t i = 0; i < std::size(cases); ++i) this->Store().SetString("s" + std::to_string(i), cases[i]);
  this->BothSidesOfReopen([&] {
    for (size_t i = 0; i < std::size(cases); ++i) {
      const std::string key = "s" + std::to_string(i);
      EXPECT_EQ(this->Store().TypeOf(key), PrefType::String) << key;
      EXPECT_EQ(this->Store().GetString(key, "fallback"), cases[i]) << key;
    }
  });
}

TYPED_TEST(PreferenceStoreTest, IntsRoundTripAtTheLimits) {
  const int cases[] = {0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  for (size_t i = 0; i < std::size(cases); ++i) this->Store().SetInt("i" + std::to_string(i), cases[i]);
  this->BothSidesOfReopen([&] {
    for (size_t i = 0; i < std::size(cases); ++i) {
      const std::string key = "i" + std::to_string(i);
      EXPECT_EQ(this->Store().TypeOf(key), PrefType::Int) << key;
      EXPECT_EQ(this->Store().GetInt(key, 7), cases[i]) << key;
    }
  });
}

TYPED_TEST(PreferenceStoreTest, FloatsRoundTripBitForBit) {
  const float cases[] = {0.0f,
                         -0.0f,
                         0.1f,
                         1.5f,
                         -123456.789f,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         16777217.0f};
  for (size_t i = 0; i < std::size(cases); ++i) this->Store().SetFloat("f" + std::to_string(i), cases[i]);
  this->Store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  this->BothSidesOfReopen([&] {
    for (size_t i = 0; i < std::size(cases); ++i) {
      const std::string key = "f" + std::to_string(i);
      EXPECT_EQ(this->Store().TypeOf(key), PrefType::Float) << key;
      EXPECT_EQ(std::bit_cast<uint32_t>(this->Store().GetFloat(key, 9.0f)), std::bit_cast<uint32_t>(cases[i]))
          << key << " expected " << cases[i];
    }
    EXPECT_EQ(this->Store().TypeOf("nan"), PrefType::Float);
    EXPECT_TRUE(std::isnan(this->Store().GetFloat("nan", 1.0f)));
  });
}

TYPED_TEST(PreferenceStoreTest, MissingKeyGivesFallbacks) {
  auto& s = this->Store();
  EXPECT_FALSE(s.HasKey("absent"));
  EXPECT_EQ(s.TypeOf("absent"), std::nullopt);
  EXPECT_EQ(s.GetString("absent", "fb"), "fb");
  EXPECT_EQ(s.GetInt("absent", -5), -5);
  EXPECT_EQ(s.GetFloat("absent", 2.5f), 2.5f);
}

TYPED_TEST(PreferenceStoreTest, RewritingAKeyWithAnotherTypeReplacesValueAndType) {
  auto& s = this->Store();
  s.SetInt("k", 12);
  s.SetString("k", "now text");
  this->BothSidesOfReopen([&] {
    auto& st = this->Store();
    EXPECT_EQ(st.TypeOf("k"), PrefType::String);
    EXPECT_EQ(st.GetString("k"), "now text");
    // A getter of another type does not reinterpret the value.
    EXPECT_EQ(st.GetInt("k", -1), -1);
    EXPECT_EQ(st.GetFloat("k", -1.0f), -1.0f);
  });
  this->Store().SetFloat("k", 3.25f);
  this->BothSidesOfReopen([&] {
    auto& st = this->Store();
    EXPECT_EQ(st.TypeOf("k"), PrefType::Float);
    EXPECT_EQ(st.GetFloat("k"), 3.25f);
    EXPECT_EQ(st.GetString("k", "fb"), "fb");
    EXPECT_EQ(st.Keys(), std::vector<std::string>{"k"});
  });
}

TYPED_TEST(PreferenceStoreTest, DeleteRemovesOnlyThatKey) {
  auto& s = this->Store();
  s.SetString("a", "1");
  s.SetInt("b", 2);
  s.SetFloat("c", 3.0f);
  s.DeleteKey("b");
  s.DeleteKey("never-there");  // deleting a missing key is no error
  this->BothSidesOfReopen([&] {
    auto& st = this->Store();
    EXPECT_FALSE(st.HasKey("b"));
    EXPECT_EQ(st.GetInt("b", 99), 99);
    EXPECT_EQ(st.GetString("a"), "1");
    EXPECT_EQ(st.GetFloat("c"), 3.0f);
    EXPECT_EQ(st.Keys(), (std::vector<std::string>{"a", "c"}));
  });
}

TYPED_TEST(PreferenceStoreTest, KeysAreSortedAndIncludeUnusualKeys) {
  auto& s = this->Store();
  const std::vector<std::string> keys = {"",           "BodyDataSave", "ResourseSave", "ad_inters_count",
                                         "key with '", "zeta",         "\xC3\xBC-key"};
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) s.SetInt(*it, 1);
  s.SetInt("zeta", 2);  // overwrite keeps one entry
  this->BothSidesOfReopen([&] {
    EXPECT_EQ(this->Store().Keys(), keys);
    EXPECT_EQ(this->Store().GetInt(""), 1);
    EXPECT_EQ(this->Store().GetInt("zeta"), 2);
  });
}

}  // namespace
