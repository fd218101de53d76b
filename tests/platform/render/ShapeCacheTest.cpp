// The software renderer's shape cache: a picture drawn from cached textures must be the picture
// drawn directly, for shapes that stay, move or change, and the cache must stay within its budget.
// Rendered offscreen at 450 x 800, the window's default size, so canvas pixels do not fall on
// whole output pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/ShapeBuilder.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/ShapeCache.h"

#include <SDL.h>

namespace {

using engine::DrawColor;
using engine::DrawList;
using engine::ShapeBuilder;

struct Diff {
  int maxChannel = 0;  // the largest difference of one channel
  int over8 = 0;       // pixels with a channel more than 8 apart
};

Diff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  Diff d;
  EXPECT_EQ(a.size(), b.size());
  for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
    int m = 0;
    for (int k = 0; k < 3; ++k) m = std::max(m, std::abs(int(a[i + k]) - int(b[i + k])));
    d.maxChannel = std::max(d.maxChannel, m);
    d.over8 += m > 8 ? 1 : 0;
  }
  return d;
}

// A panel-like scene: opaque and translucent fills with soft edges, a glow under a fill (triangles
// that overlap within one command), a stroke, a plain two-triangle rect and a gradient.
DrawList StillScene(glm::vec2 drop) {
  DrawList list;
  list.clearColor = {30, 20, 40, 255};
  list.commands.push_back(ShapeBuilder::MakeRoundedRect({60.3f, 100.7f, 700.2f, 500.4f}, 40.0f, {200, 60, 80, 255}));
  list.commands.push_back(ShapeBuilder::MakeRoundedRect({300.1f, 400.9f, 600.0f, 900.3f}, 30.0f, {20, 180, 220, 140}));
  engine::DrawCommand glow;
  glow.kind = engine::DrawKind::Circle;
  const auto ring = ShapeBuilder::CirclePath({540.4f, 1300.2f}, 150.0f, 64);
  ShapeBuilder::Halo(glow, ring, 40.0f, {255, 220, 90, 160});
  ShapeBuilder::Fill(glow, ring, {250, 240, 200, 230});
  list.commands.push_back(glow);
  list.commands.push_back(ShapeBuilder::MakePolyline({{100.5f, 1700.2f}, {500.3f, 1500.8f}, {900.9f, 1800.1f}}, 12.0f,
                                                     {240, 240, 255, 200}));
  engine::DrawCommand rect;
  rect.kind = engine::DrawKind::Mesh;
  const DrawColor grey{120, 120, 130, 180};
  rect.vertices = {{{10.2f, 10.7f}, grey}, {{1070.6f, 10.7f}, grey}, {{1070.6f, 60.3f}, grey}, {{10.2f, 60.3f}, grey}};
  rect.indices = {0, 1, 2, 0, 2, 3};
  list.commands.push_back(rect);
  engine::DrawCommand gradient;
  gradient.kind = engine::DrawKind::Mesh;
  ShapeBuilder::RadialGradient(gradient, {800.2f, 300.6f}, ShapeBuilder::CirclePath({800.2f, 300.6f}, 120.0f, 48),
                               {255, 255, 255, 255}, {255, 0, 0, 0});
  list.commands.push_back(gradient);
  list.commands.push_back(ShapeBuilder::MakeCircle(drop, 22.0f, {255, 40, 60, 255}));
  return list;
}

class ShapeCacheTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> Draw(platform::OffscreenRenderer& r, const DrawList& list) {
    last_ = r.Render(list);
    int w = 0, h = 0;
    return r.Pixels(w, h);
  }
  platform::OffscreenRenderer cached_{450, 800};
  platform::OffscreenRenderer direct_{450, 800};
  platform::RenderStats last_;

  void SetUp() override {
    ASSERT_NE(cached_.Drawer().Shapes(), nullptr) << "the software renderer has the cache on by default";
    // Every frame drawn whole, so every shape goes through the cache.
    cached_.Drawer().SetRedrawChangesOnly(false);
    direct_.Drawer().SetShapeCache(false);
    ASSERT_EQ(direct_.Drawer().Shapes(), nullptr);
  }
};

TEST_F(ShapeCacheTest, AStillPictureFromTexturesIsThePictureDrawnDirectly) {
  const DrawList list = StillScene({200.3f, 1000.6f});
  const auto expected = Draw(direct_, list);
  Draw(cached_, list);
  EXPECT_EQ(last_.cachedShapes, 0) << "a shape seen once is drawn directly";
  for (int frame = 0; frame < 3; ++frame) {
    const auto got = Draw(cached_, list);
    EXPECT_EQ(last_.cachedShapes, static_cast<int>(list.Size())) << "frame " << frame;
    const Diff d = Compare(got, expected);
    // Only 8-bit rounding of soft and translucent pixels: the same pixels are covered.
    EXPECT_LE(d.maxChannel, 4) << "frame " << frame;
    EXPECT_EQ(d.over8, 0) << "frame " << frame;
  }
  EXPECT_EQ(cached_.Drawer().Shapes()->FrameStats().created, 0) << "textures are made once";
}

TEST_F(ShapeCacheTest, AMovingShapeReusesTexturesAndLandsWhereTheDirectDrawPutsIt) {
  int worstOver8 = 0, fromCache = 0;
  for (int frame = 0; frame < 120; ++frame) {
    // A drop gliding a fraction of an output pixel each frame, the rest still.
    const glm::vec2 drop{150.0f + 1.37f * frame, 900.0f + 0.91f * frame};
    const DrawList list = StillScene(drop);
    const auto expected = Draw(direct_, list);
    const auto got = Draw(cached_, list);
    fromCache += last_.cachedShapes;
    const Diff d = Compare(got, expected);
    worstOver8 = std::max(worstOver8, d.over8);
  }
  // Apart from the first two frames, the drop too comes from one of a few textures (one per
  // eighth of a pixel it sits at).
  EXPECT_GT(fromCache, 118 * 6);
  EXPECT_LT(cached_.Drawer().Shapes()->Entries(), 6u + 64u + 2u);
  // Where it differs, it is a rim of the drop a pixel off, never the drop missing or doubled: a
  // 22 px disc at this scale has a rim of about 60 pixels.
  EXPECT_LT(worstOver8, 40);
}

TEST_F(ShapeCacheTest, AShapeThatChangesEveryFrameIsDrawnDirectlyAndNeverKept) {
  for (int frame = 0; frame < 30; ++frame) {
    DrawList list;
    list.clearColor = {0, 0, 0, 255};
    // A pulse: the radius changes every frame.
    list.commands.push_back(ShapeBuilder::MakeCircle({540, 960}, 200.0f + 3.1f * frame, {200, 30, 50, 255}));
    const auto expected = Draw(direct_, list);
    const auto got = Draw(cached_, list);
    EXPECT_EQ(last_.cachedShapes, 0);
    EXPECT_EQ(cached_.Drawer().Shapes()->FrameStats().created, 0);
    EXPECT_EQ(Compare(got, expected).maxChannel, 0) << frame;
  }
  EXPECT_EQ(cached_.Drawer().Shapes()->Bytes(), 0u);
  EXPECT_LE(cached_.Drawer().Shapes()->Entries(), 2u) << "forgotten a frame after they were seen";
}

TEST_F(ShapeCacheTest, AShapePastTheTopLeftEdgeIsDrawnDirectly) {
  DrawList list;
  list.clearColor = {0, 0, 0, 255};
  list.commands.push_back(ShapeBuilder::MakeCircle({-20, -30}, 120.0f, {90, 200, 60, 255}));
  const auto expected = Draw(direct_, list);
  Draw(cached_, list);
  const auto got = Draw(cached_, list);
  EXPECT_EQ(last_.cachedShapes, 0);
  EXPECT_EQ(Compare(got, expected).maxChannel, 0);
}

TEST(ShapeCacheBudget, TexturesBeyondTheBudgetAreDroppedLeastRecentlyUsedFirst) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 450, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // About three 100 x 100 textures.
    platform::ShapeCache cache(renderer, 3 * 110 * 110 * 4);
    const glm::vec2 scale{450.0f / 1080.0f, 800.0f / 1920.0f};
    auto disc = [](int i) {
      return ShapeBuilder::MakeCircle({130.0f + 30.0f * (i % 10), 130.0f + 250.0f * (i / 10)}, 110.0f + i,
                                      {200, 30, 50, 255});
    };
    for (int frame = 0; frame < 3; ++frame) {
      cache.BeginFrame();
      for (int i = 0; i < 8; ++i) cache.Draw(disc(i), scale);
      cache.EndFrame();
      EXPECT_LE(cache.Bytes(), cache.ByteBudget()) << frame;
    }
    EXPECT_GT(cache.Bytes(), 0u);
    // The last drawn shapes kept their textures: drawing them again makes none.
    cache.BeginFrame();
    for (int i = 6; i < 8; ++i) EXPECT_TRUE(cache.Draw(disc(i), scale));
    EXPECT_EQ(cache.FrameStats().created, 0);
    cache.EndFrame();
    cache.Clear();
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(cache.Entries(), 0u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
