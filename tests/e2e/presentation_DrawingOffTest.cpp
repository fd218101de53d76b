// Headless, components that only follow the screen skip their work unless a press or a picture
// needs it. The game must not notice: the same seeded session, drawn and not drawn, stores the
// same records to the byte, and presses land on the same things.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/circulation/BodyDataSave.h"
#include "support/GameHarness.h"

namespace game {
namespace {

std::map<std::string, std::string> Play(bool drawing) {
  GameHarness::Options options;
  options.seed = 7;
  options.runStartUp = false;
  GameHarness h(options);
  h.World().SetDrawing(drawing);
  h.Advance(12.0f);
  // The opening tutorial's purchases, a vein to the brain, taps on the heart, then a while.
  EXPECT_TRUE(h.Tap("btnBlood"));
  h.Advance(0.5f);
  EXPECT_TRUE(h.Tap("btnAddVein"));
  h.Advance(0.5f);
  EXPECT_TRUE(h.Drag("Heart", "Brain"));
  for (int i = 0; i < 3; ++i) {
    h.Advance(0.3f);
    EXPECT_TRUE(h.Tap("Heart"));
  }
  h.Advance(30.0f);
  h.Tap("btnAddVein");
  h.Advance(0.5f);
  h.Drag("Heart", "Brain");
  h.Advance(30.0f);
  h.Tap("btnProfit");
  h.Advance(60.0f);
  std::map<std::string, std::string> records;
  engine::IPreferenceStore& store = h.Store();
  for (const std::string& key : store.Keys()) {
    switch (store.TypeOf(key).value_or(engine::PrefType::String)) {
      case engine::PrefType::Int: records[key] = std::to_string(store.GetInt(key)); break;
      case engine::PrefType::Float: records[key] = std::to_string(store.GetFloat(key)); break;
      default: records[key] = store.GetString(key); break;
    }
  }
  return records;
}

TEST(DrawingOff, TheSameSessionStoresTheSameRecordsDrawnAndNotDrawn) {
  const auto drawn = Play(true);
  const auto headless = Play(false);
  ASSERT_TRUE(drawn.count(BodyDataSave::kKey));
  // The session did something worth comparing: veins were bought and drops earned coins.
  EXPECT_NE(drawn.at(BodyDataSave::kKey).find("\"vensSaves\":[{"), std::string::npos) << drawn.at(BodyDataSave::kKey);
  EXPECT_EQ(drawn.size(), headless.size());
  for (const auto& [key, value] : drawn) {
    ASSERT_TRUE(headless.count(key)) << key;
    EXPECT_EQ(value, headless.at(key)) << key;
  }
}

}  // namespace
}  // namespace game
