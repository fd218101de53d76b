// Mutations of real stored records, a few thousand of them from a fixed seed: every one loads
// without a crash, and either loads to values that obey the record's rules with nothing lost, or
// is kept aside whole before the record takes what it could.
#include <gtest/gtest.h>

#include <string>

#include "support/JsonMutator.h"
#include "RecordCases.h"
#include "SaveTestSupport.h"
#include "engine/core/World.h"

namespace {

constexpr int kCases = 5000;
constexpr std::uint32_t kSeed = 20261223;

class RecordFuzz : public ::testing::Test {
 protected:
  engine::World world;
  savetest::LogCapture log;  // keeps the thousands of repair lines out of the test output
};

bool KeptWhole(const savetest::CountingStore& store, const std::string& key, const std::string& text) {
  for (const std::string& other : store.Keys())
    if (other != key && store.GetString(other) == text) return true;
  return false;
}

TEST_F(RecordFuzz, EveryMutatedTextLoadsSoundOrIsKeptAsideWhole) {
  testsupport::JsonMutator mutator(kSeed);
  const auto& kinds = savetest::Kinds();
  int kept = 0, clean = 0;
  for (int i = 0; i < kCases; ++i) {
    const savetest::RecordKind& kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
    std::string text = mutator.Mutate(kind.soundText);
    if (mutator.Pick(4) == 0) text = mutator.Mutate(text);
    SCOPED_TRACE("case " + std::to_string(i) + " of " + kind.key + ": " + text.substr(0, 3000));

    savetest::CountingStore store;
    savetest::FixedClock clock;
    const std::string live = kind.load(store, clock, text);

    // Whatever loaded obeys every rule of the record.
    ASSERT_EQ(game::record::LoadReport::Join(kind.check(live).damage), "");
    if (text.empty()) continue;  // nothing stored: a first run
    if (kind.check(text).Damaged()) {
      ASSERT_TRUE(KeptWhole(store, kind.key, text));
      ++kept;
    } else {
      ASSERT_EQ(store.Keys().size(), 1u) << "a sound text was kept aside";
      ++clean;
    }
  }
  // The mutations reach both outcomes.
  EXPECT_GT(kept, kCases / 2);
  EXPECT_GT(clean, 0);
}

}  // namespace
