#include <gtest/gtest.h>

#include <set>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(InputTest, InjectedPressTakesEffectAtTheNextFrameAndEdgesLastOneFrame) {
  World world;
  Input& in = world.input();
  in.InjectPointerDown({100, 200});
  EXPECT_FALSE(in.PointerDown());  // not before the frame's input step
  world.Frame(0.016f);
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(100, 200));
  in.InjectPointerMove({110, 220});
  world.Frame(0.016f);
  EXPECT_FALSE(in.PointerDown());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerDelta(), glm::vec2(10, 20));
  in.InjectPointerUp({110, 220});
  world.Frame(0.016f);
  EXPECT_TRUE(in.PointerUp());
  EXPECT_FALSE(in.PointerHeld());
  world.Frame(0.016f);
  EXPECT_FALSE(in.PointerUp());
  EXPECT_EQ(in.PressPosition(), glm::vec2(100, 200));
}

TEST(InputTest, ClickWithinOneFrameShowsBothEdges) {
  Input in;
  in.InjectPointerDown({1, 2});
  in.InjectPointerUp({1, 2});
  in.BeginFrame();
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.PointerUp());
  EXPECT_FALSE(in.PointerHeld());
}

TEST(InputTest, ReleaseWithoutPressIsNoUpEdge) {
  Input in;
  in.InjectPointerUp({5, 5});
  in.BeginFrame();
  EXPECT_FALSE(in.PointerUp());
}

TEST(InputTest, KeysByNameCaseInsensitive) {
  Input in;
  in.InjectKey("S");
  in.InjectKeyDown("space");
  in.BeginFrame();
  EXPECT_TRUE(in.KeyDown("s"));
  EXPECT_FALSE(in.KeyHeld("s"));
  EXPECT_TRUE(in.KeyHeld("space"));
  EXPECT_EQ(in.KeysDownThisFrame(), (std::vector<std::string>{"s", "space"}));
  in.BeginFrame();
  EXPECT_FALSE(in.KeyDown("space"));
  EXPECT_TRUE(in.KeyHeld("space"));
  in.InjectKeyUp("space");
  in.BeginFrame();
  EXPECT_TRUE(in.KeyUp("space"));
  EXPECT_FALSE(in.AnyKeyDown());
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Value(), b.Value());
}

TEST(RandomTest, IntRangeExcludesMaxAndCoversAll) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(4, 4), 4);   // empty range gives the minimum
  EXPECT_EQ(r.Range(5, 1), 5);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(RandomTest, FloatRangeStaysInsideEitherOrder) {
  Random r(9);
  for (int i = 0; i < 2000; ++i) {
    const float v = r.Range(4.0f, 7.0f);
    ASSERT_GE(v, 4.0f);
    ASSERT_LE(v, 7.0f);
    const float w = r.Range(1.0f, -1.0f);
    ASSERT_GE(w, -1.0f);
    ASSERT_LE(w, 1.0f);
    const float u = r.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
}

TEST(RandomTest, WorldSeedDrivesItsRandom) {
  World a(123);
  World b(123);
  EXPECT_EQ(a.random().Range(0, 1 << 30), b.random().Range(0, 1 << 30));
}

TEST(ServicesTest, BareWorldHasWorkingDefaults) {
  World world;
  auto& store = world.services().Store();
  store.SetInt("k", 3);
  store.SetString("s", "text");
  EXPECT_EQ(store.GetInt("k"), 3);
  EXPECT_EQ(store.TypeOf("s"), PrefType::String);
  EXPECT_EQ(store.GetFloat("s", 1.5f), 1.5f);  // wrong type falls back
  store.DeleteKey("k");
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_TRUE(world.services().Network().IsReachable());
  world.services().Haptics().Play("success");
  auto& audio = world.services().Audio();
  const VoiceId v = audio.CreateVoice();
  audio.Play(v, audio.LoadClip({}), true, 1.0f);
  EXPECT_TRUE(audio.IsPlaying(v));
  audio.Stop(v);
  EXPECT_FALSE(audio.IsPlaying(v));
}

}  // namespace
}  // namespace engine
