// Redrawing only what changed: after any sequence of frames the picture must be the one a whole
// redraw gives. Each case plays a few frames of a scene in which one thing changes (a shape that
// moves, disappears, changes colour, a text, a clip, the drawing order, a large overlay over
// moving shapes, the background, a picture that moves, is tinted, cut or swapped) and compares every frame with a renderer that redraws
// everything. Rendered offscreen at 450 x 800, the window's default size, so canvas pixels do not
// fall on whole output pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../TempDir.h"
#include "engine/render/ShapeBuilder.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/OffscreenRenderer.h"

namespace {

using engine::DrawColor;
using engine::DrawList;
using engine::Rect;
using engine::ShapeBuilder;

// Two pictures the scenes draw, written once into a folder of their own.
class PictureFolder {
 public:
  PictureFolder() {
    std::filesystem::create_directories(dir_.path() / "art");
    std::ofstream(dir_.path() / "art/disc.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="45" fill="#f0e0d0"/><rect x="20" y="40" width="60" height="20" fill="#803040"/></svg>
)";
    std::ofstream(dir_.path() / "art/bars.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <rect x="0" y="0" width="100" height="30" fill="#40c0f0"/><rect x="0" y="60" width="100" height="40" fill="#f0c040"/></svg>
)";
  }
  const std::filesystem::path& Root() const { return dir_.path(); }

 private:
  platform_test::TempDir dir_;
};

platform::OffscreenRenderer& WithPictures(platform::OffscreenRenderer& r) {
  static const PictureFolder folder;
  r.Drawer().Pictures().SetRoot(folder.Root());
  return r;
}

// The scene at frame k, with one thing changing from frame to frame.
using Scene = std::function<DrawList(int k)>;

struct Parts {
  DrawColor clear{30, 20, 40, 255};
  glm::vec2 drop{300.4f, 700.6f};
  DrawColor dropColor{255, 40, 60, 255};
  std::string label = "42 cells";
  Rect clip{100.0f, 1100.0f, 700.0f, 300.0f};
  bool swapped = false;
  bool withDrop = true;
  bool inserted = false;
  uint8_t overlayAlpha = 0;  // 0: no overlay
  std::string picture = "art/disc.svg";
  Rect pictureBox{620.3f, 1450.6f, 280.0f, 240.0f};
  DrawColor tint{255, 255, 255, 255};
  float filled = 1.0f;  // the part of the picture shown, from its bottom up (a liquid level)
};

// A picture as the engine hands it over: its whole quad, and the triangles and uvs of the part
// shown.
engine::DrawCommand Picture(const Parts& p) {
  engine::DrawCommand c;
  c.kind = engine::DrawKind::Picture;
  c.picture = p.picture;
  const Rect& r = p.pictureBox;
  c.points = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  const float top = r.y + r.height * (1.0f - p.filled);
  for (glm::vec2 v : {glm::vec2(r.x, top), glm::vec2(r.x + r.width, top), glm::vec2(r.x + r.width, r.y + r.height),
                      glm::vec2(r.x, r.y + r.height)})
    c.vertices.push_back({v, p.tint});
  c.uvs = {{0.0f, 1.0f - p.filled}, {1.0f, 1.0f - p.filled}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  c.indices = {0, 1, 2, 0, 2, 3};
  return c;
}

// Panels, a glow, a stroke, a clipped bar, a label, a drop, and on top an optional overlay the
// size of the screen's left half, as the game's screens have.
DrawList Build(const Parts& p) {
  DrawList list;
  list.clearColor = p.clear;
  list.commands.push_back(ShapeBuilder::MakeRoundedRect({60.3f, 100.7f, 900.2f, 1500.4f}, 40.0f, {200, 60, 80, 255}));
  list.commands.push_back(ShapeBuilder::MakeRoundedRect({300.1f, 400.9f, 600.0f, 900.3f}, 30.0f, {20, 180, 220, 140}));
  if (p.inserted) list.commands.push_back(ShapeBuilder::MakeCircle({700.2f, 500.5f}, 60.0f, {250, 250, 90, 200}));
  engine::DrawCommand glow;
  glow.kind = engine::DrawKind::Circle;
  const auto ring = ShapeBuilder::CirclePath({540.4f, 1300.2f}, 150.0f, 64);
  ShapeBuilder::Halo(glow, ring, 40.0f, {255, 220, 90, 160});
  ShapeBuilder::Fill(glow, ring, {250, 240, 200, 230});
  list.commands.push_back(glow);
  auto a = ShapeBuilder::MakeCircle({500.3f, 900.1f}, 90.0f, {90, 200, 120, 200});
  auto b = ShapeBuilder::MakeRoundedRect({450.6f, 850.2f, 200.0f, 150.0f}, 10.0f, {240, 240, 255, 180});
  list.commands.push_back(p.swapped ? b : a);
  list.commands.push_back(p.swapped ? a : b);
  list.commands.push_back(ShapeBuilder::MakePushClip(p.clip));
  list.commands.push_back(ShapeBuilder::MakeRoundedRect({0.0f, 1200.0f, 1080.0f, 120.0f}, 0.0f, {250, 200, 40, 255}));
  list.commands.push_back(ShapeBuilder::MakePopClip(false));
  list.commands.push_back(ShapeBuilder::MakeText(p.label, {540.0f, 300.0f}, 64.0f, {255, 255, 255, 255},
                                                 engine::TextHAlign::Center, engine::TextVAlign::Middle, true));
  list.commands.push_back(Picture(p));
  if (p.withDrop) list.commands.push_back(ShapeBuilder::MakeCircle(p.drop, 22.0f, p.dropColor));
  if (p.overlayAlpha > 0)
    list.commands.push_back(ShapeBuilder::MakeRoundedRect({0.0f, 0.0f, 540.0f, 1920.0f}, 0.0f, {10, 0, 20, p.overlayAlpha}));
  return list;
}

struct Case {
  const char* what;
  int frames;
  std::function<void(int k, Parts&)> change;
};

const Case kCases[] = {
    {"a shape that moves", 8, [](int k, Parts& p) { p.drop += glm::vec2(37.3f, 11.9f) * float(k); }},
    {"a shape that moves a fraction of a pixel", 8, [](int k, Parts& p) { p.drop.x += 0.37f * k; }},
    {"a shape that disappears and comes back", 6, [](int k, Parts& p) { p.withDrop = k % 3 != 1; }},
    {"a shape that changes colour", 5, [](int k, Parts& p) { p.dropColor = {uint8_t(255 - 40 * k), 40, uint8_t(60 * k), 255}; }},
    {"a text that changes", 5, [](int k, Parts& p) { p.label = std::to_string(42 + 7 * k) + " cells"; }},
    {"a clip that changes", 5, [](int k, Parts& p) { p.clip.width = 700.0f - 130.0f * k; }},
    {"a clip that goes empty", 4, [](int k, Parts& p) { p.clip.height = k == 2 ? 0.0f : 300.0f; }},
    {"overlapping shapes that swap places", 4, [](int k, Parts& p) { p.swapped = k % 2 == 1; }},
    {"a shape inserted early in the list", 4, [](int k, Parts& p) { p.inserted = k >= 2; }},
    {"a large overlay fading over a moving shape", 8, [](int k, Parts& p) {
       p.overlayAlpha = uint8_t(40 + 20 * k);
       p.drop.y += 23.0f * k;
     }},
    {"a large overlay that settles, then a shape under it moves", 40, [](int k, Parts& p) {
       p.overlayAlpha = uint8_t(k < 4 ? 60 + 30 * k : 150);
       if (k > 34) p.drop.x += 29.0f * (k - 34);
       if (k > 36) p.label = "later";
     }},
    {"a picture that moves", 6, [](int k, Parts& p) { p.pictureBox.x -= 41.7f * k; }},
    {"a picture that is tinted and fades", 5, [](int k, Parts& p) { p.tint = {255, uint8_t(255 - 50 * k), 200, uint8_t(255 - 45 * k)}; }},
    {"a picture filling up", 6, [](int k, Parts& p) { p.filled = 0.15f * k; }},
    {"a picture swapped for another", 4, [](int k, Parts& p) { if (k % 2 == 1) p.picture = "art/bars.svg"; }},
    {"the background changes colour", 4, [](int k, Parts& p) { p.clear.g = uint8_t(20 + 50 * k); }},
};

struct Diff {
  int maxChannel = 0;
  int over8 = 0;
  int differing = 0;
};

Diff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  Diff d;
  EXPECT_EQ(a.size(), b.size());
  for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
    int m = 0;
    for (int k = 0; k < 3; ++k) m = std::max(m, std::abs(int(a[i + k]) - int(b[i + k])));
    d.maxChannel = std::max(d.maxChannel, m);
    d.over8 += m > 8 ? 1 : 0;
    d.differing += m > 0 ? 1 : 0;
  }
  return d;
}

std::vector<uint8_t> Draw(platform::OffscreenRenderer& r, const DrawList& list, platform::RenderStats* stats = nullptr) {
  const platform::RenderStats s = r.Render(list);
  if (stats) *stats = s;
  int w = 0, h = 0;
  return r.Pixels(w, h);
}

TEST(RedrawChangesTest, EveryFrameIsThePictureOfAWholeRedraw) {
  // Shapes drawn directly on both sides, so the pictures must be equal to the pixel; in the
  // window's default size and with bars beside or above the canvas.
  const glm::ivec2 sizes[] = {{450, 800}, {500, 800}, {430, 900}};
  for (const glm::ivec2 size : sizes)
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(size.x) + " x " + std::to_string(size.y));
    platform::OffscreenRenderer changes(size.x, size.y), whole(size.x, size.y);
    WithPictures(changes);
    WithPictures(whole);
    ASSERT_TRUE(changes.Drawer().RedrawChangesOnly()) << "on by default for the software renderer";
    whole.Drawer().SetRedrawChangesOnly(false);
    changes.Drawer().SetShapeCache(false);
    whole.Drawer().SetShapeCache(false);
    for (int k = 0; k < c.frames; ++k) {
      Parts p;
      c.change(k, p);
      const DrawList list = Build(p);
      platform::RenderStats stats;
      const auto got = Draw(changes, list, &stats);
      const auto want = Draw(whole, list);
      const Diff d = Compare(got, want);
      EXPECT_EQ(d.differing, 0) << "frame " << k << ": " << d.differing << " pixels differ, by up to " << d.maxChannel;
    }
  }
}

TEST(RedrawChangesTest, WithTheShapeCacheThePictureStaysTheDirectOne) {
  // The default renderer against shapes drawn directly and wholly: only the cache's 8-bit
  // rounding at soft pixels and a moving shape's rim may differ.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    platform::OffscreenRenderer changes(450, 800), direct(450, 800);
    WithPictures(changes);
    WithPictures(direct);
    direct.Drawer().SetRedrawChangesOnly(false);
    direct.Drawer().SetShapeCache(false);
    for (int k = 0; k < c.frames; ++k) {
      Parts p;
      c.change(k, p);
      const DrawList list = Build(p);
      const Diff d = Compare(Draw(changes, list), Draw(direct, list));
      EXPECT_LE(d.over8, 40) << "frame " << k;
    }
  }
}

TEST(RedrawChangesTest, AnUnchangedFrameRedrawsNothingAndAChangeOnlyItsBoxes) {
  platform::OffscreenRenderer r(450, 800);
  WithPictures(r);
  Parts p;
  platform::RenderStats stats;
  Draw(r, Build(p), &stats);
  EXPECT_TRUE(stats.whole) << "the first frame is drawn whole";
  // The picture's first sighting came from the size ladder; its exact texture comes now.
  Draw(r, Build(p), &stats);
  EXPECT_FALSE(stats.whole);
  EXPECT_EQ(stats.boxes, 1);
  EXPECT_EQ(stats.pictures, 1);
  Draw(r, Build(p), &stats);
  EXPECT_FALSE(stats.whole);
  EXPECT_EQ(stats.boxes, 0);
  EXPECT_EQ(stats.area, 0);
  EXPECT_EQ(stats.shapes + stats.texts + stats.pictures, 0);
  EXPECT_TRUE(r.Drawer().ChangedOutput().empty());

  p.drop.x += 50.0f;
  Draw(r, Build(p), &stats);
  EXPECT_FALSE(stats.whole);
  EXPECT_GE(stats.boxes, 1);
  EXPECT_LT(stats.area, 1080L * 1920 / 20) << "a moved drop redraws a small part of the canvas";
  ASSERT_FALSE(r.Drawer().ChangedOutput().empty());
  for (const platform::PixelBox& b : r.Drawer().ChangedOutput()) {
    EXPECT_GE(b.x0, 0);
    EXPECT_LE(b.x1, 450);
    EXPECT_LE(b.y1, 800);
  }
}

// The comparison itself, on footprints.
platform::Footprint F(uint64_t look, int x0, int y0, int x1, int y1) { return {look, {x0, y0, x1, y1}}; }

bool Covers(const platform::Damage& d, const platform::PixelBox& b) {
  if (d.whole) return true;
  // Every pixel of b lies in some damaged box; boxes are few, so test on a grid of b's pixels.
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      bool in = false;
      for (const platform::PixelBox& k : d.boxes) in = in || (x >= k.x0 && x < k.x1 && y >= k.y0 && y < k.y1);
      if (!in) return false;
    }
  return true;
}

TEST(FrameDamageTest, DamageCoversWhatChangedAndLittleElse) {
  const platform::PixelBox canvas{0, 0, 1080, 1920};
  const std::vector<platform::Footprint> last = {F(1, 0, 0, 1080, 1920), F(2, 100, 100, 200, 200), F(3, 500, 500, 560, 560),
                                                 F(4, 700, 100, 760, 160)};
  struct Step {
    const char* what;
    std::vector<platform::Footprint> now;
    std::vector<platform::PixelBox> mustCover;
    long maxArea;
  };
  const Step steps[] = {
      {"nothing changed", last, {}, 0},
      {"one moved", {last[0], last[1], F(30, 520, 530, 580, 590), last[3]}, {{500, 500, 560, 560}, {520, 530, 580, 590}}, 20000},
      {"one removed", {last[0], last[1], last[3]}, {{500, 500, 560, 560}}, 10000},
      {"one inserted: the ones after it are only shifted",
       {last[0], F(9, 300, 300, 340, 340), last[1], last[2], last[3]},
       {{300, 300, 340, 340}},
       10000},
      {"two swapped places", {last[0], last[2], last[1], last[3]}, {{500, 500, 560, 560}}, 20000},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    platform::FrameDamage damage(canvas);
    const platform::Damage& d = damage.Compare(last, s.now);
    EXPECT_FALSE(d.whole);
    for (const auto& b : s.mustCover) EXPECT_TRUE(Covers(d, b));
    EXPECT_LE(d.Area(canvas), s.maxArea);
    for (size_t i = 0; i < d.boxes.size(); ++i)
      for (size_t j = i + 1; j < d.boxes.size(); ++j) EXPECT_FALSE(d.boxes[i].Intersects(d.boxes[j])) << "boxes overlap";
  }
}

TEST(FrameDamageTest, DamageOverMostOfTheCanvasRedrawsItWhole) {
  const platform::PixelBox canvas{0, 0, 1080, 1920};
  platform::FrameDamage damage(canvas);
  const std::vector<platform::Footprint> last = {F(1, 0, 0, 1080, 500)};
  EXPECT_FALSE(damage.Compare(last, {F(2, 0, 0, 1080, 500)}).whole) << "a quarter of the canvas";
  EXPECT_TRUE(damage.Compare(last, {F(2, 0, 0, 1080, 1500)}).whole) << "three quarters";
}

}  // namespace
