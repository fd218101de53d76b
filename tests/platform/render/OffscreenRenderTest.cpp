// Draw lists rendered without a window: shapes, blending, clips, text placement and screenshots,
// checked at sampled pixels of the result.
#include <gtest/gtest.h>

#include <array>

#include "../TempDir.h"
#include "ImageMagick.h"
#include "engine/Log.h"
#include "platform/render/OffscreenRenderer.h"

namespace {

using engine::DrawColor;
using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawList;

constexpr DrawColor kBackground{20, 30, 40, 255};
constexpr DrawColor kRed{255, 0, 0, 255};

DrawCommand Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, DrawColor color) {
  DrawCommand cmd;
  cmd.kind = DrawKind::Mesh;
  cmd.color = color;
  cmd.vertices = {{a, color}, {b, color}, {c, color}};
  cmd.indices = {0, 1, 2};
  return cmd;
}

DrawCommand Quad(engine::Rect r, DrawColor color) {
  DrawCommand cmd;
  cmd.kind = DrawKind::RoundedRect;
  cmd.rect = r;
  cmd.color = color;
  cmd.vertices = {{r.Min(), color}, {{r.x + r.width, r.y}, color}, {r.Max(), color}, {{r.x, r.y + r.height}, color}};
  cmd.indices = {0, 1, 2, 0, 2, 3};
  return cmd;
}

DrawCommand Text(const std::string& text, glm::vec2 at, float size, DrawColor color,
                 engine::TextHAlign h = engine::TextHAlign::Left, engine::TextVAlign v = engine::TextVAlign::Top) {
  DrawCommand cmd;
  cmd.kind = DrawKind::Text;
  cmd.text = text;
  cmd.position = at;
  cmd.fontSize = size;
  cmd.color = color;
  cmd.hAlign = h;
  cmd.vAlign = v;
  cmd.bold = true;
  return cmd;
}

DrawCommand Clip(bool enabled, engine::Rect r = {}) {
  DrawCommand cmd;
  cmd.kind = enabled ? DrawKind::PushClip : DrawKind::PopClip;
  cmd.clipEnabled = enabled;
  cmd.clip = r;
  return cmd;
}

// A rendered image with lookups in canvas pixels.
class Image {
 public:
  explicit Image(platform::OffscreenRenderer& r) { rgb_ = r.Pixels(w_, h_); }
  int Width() const { return w_; }
  int Height() const { return h_; }
  std::array<int, 3> AtCanvas(float cx, float cy) const {
    return At(static_cast<int>(cx * w_ / 1080.0f), static_cast<int>(cy * h_ / 1920.0f));
  }
  std::array<int, 3> At(int x, int y) const {
    const uint8_t* p = &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
    return {p[0], p[1], p[2]};
  }
  // The box of pixels brighter than the background in every channel, in canvas pixels.
  engine::Rect BrightBox(int threshold = 128) const {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const auto c = At(x, y);
        if (c[0] > threshold && c[1] > threshold && c[2] > threshold) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
      }
    if (x1 < 0) return {};
    const float k = 1080.0f / w_;
    return {x0 * k, y0 * k, (x1 - x0 + 1) * k, (y1 - y0 + 1) * k};
  }

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> rgb_;
};

void ExpectColor(const std::array<int, 3>& got, std::array<int, 3> want, const char* what, int tolerance = 3) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " channel " << i;
}

class OffscreenRenderTest : public ::testing::Test {
 protected:
  platform::OffscreenRenderer renderer_{540, 960};  // half the canvas in each direction
  DrawList list_ = [] {
    DrawList l;
    l.clearColor = kBackground;
    return l;
  }();
};

TEST_F(OffscreenRenderTest, ATriangleAndTextLandWhereTheListSays) {
  list_.commands.push_back(Triangle({100, 100}, {500, 100}, {100, 500}, kRed));
  list_.commands.push_back(Text("Heartflow", {540, 1400}, 96, {255, 255, 255, 255}, engine::TextHAlign::Center));
  const platform::RenderStats stats = renderer_.Render(list_);
  EXPECT_EQ(stats.shapes, 1);
  EXPECT_EQ(stats.texts, 1);

  Image img(renderer_);
  ASSERT_EQ(img.Width(), 540);
  ASSERT_EQ(img.Height(), 960);
  ExpectColor(img.AtCanvas(180, 180), {255, 0, 0}, "inside the triangle");
  ExpectColor(img.AtCanvas(450, 450), {20, 30, 40}, "beyond its hypotenuse");
  ExpectColor(img.AtCanvas(50, 50), {20, 30, 40}, "outside");

  const engine::Rect text = img.BrightBox();
  ASSERT_FALSE(text.Empty()) << "no text was drawn";
  EXPECT_NEAR(text.Center().x, 540, 12) << "centred on its anchor";
  EXPECT_GE(text.y, 1400 - 2);
  EXPECT_LT(text.y + text.height, 1400 + 130);
  EXPECT_GT(text.width, 300) << "nine bold letters at 96 px";
}

TEST_F(OffscreenRenderTest, TranslucentColoursBlendOverWhatIsBelow) {
  list_.commands.push_back(Quad({0, 0, 1080, 1920}, kRed));
  list_.commands.push_back(Quad({0, 0, 540, 960}, {0, 0, 255, 128}));
  list_.commands.push_back(Quad({540, 960, 540, 960}, {0, 255, 0, 0}));  // fully transparent
  renderer_.Render(list_);
  Image img(renderer_);
  ExpectColor(img.AtCanvas(200, 200), {127, 0, 128}, "half blue over red", 2);
  ExpectColor(img.AtCanvas(800, 1500), {255, 0, 0}, "under a transparent quad");
}

TEST_F(OffscreenRenderTest, VertexColoursAreInterpolated) {
  DrawCommand grad = Quad({0, 0, 1080, 1920}, kRed);
  grad.vertices[1].color = grad.vertices[2].color = {0, 0, 255, 255};  // red left edge, blue right
  list_.commands.push_back(grad);
  renderer_.Render(list_);
  Image img(renderer_);
  const auto mid = img.AtCanvas(540, 960);
  EXPECT_NEAR(mid[0], 128, 8);
  EXPECT_NEAR(mid[2], 128, 8);
}

TEST_F(OffscreenRenderTest, ClipsLimitDrawingAndAnEmptyClipHidesEverything) {
  list_.commands.push_back(Clip(true, {0, 0, 540, 1920}));
  list_.commands.push_back(Quad({0, 0, 1080, 600}, kRed));  // only its left half may show
  list_.commands.push_back(Clip(true, {300, 700, 0, 100}));   // empty
  list_.commands.push_back(Quad({0, 700, 1080, 400}, kRed));
  list_.commands.push_back(Text("hidden", {100, 800}, 80, {255, 255, 255, 255}));
  list_.commands.push_back(Clip(false));
  list_.commands.push_back(Quad({0, 1500, 1080, 200}, kRed));
  const platform::RenderStats stats = renderer_.Render(list_);
  EXPECT_EQ(stats.skipped, 2);

  Image img(renderer_);
  ExpectColor(img.AtCanvas(270, 300), {255, 0, 0}, "inside the clip");
  ExpectColor(img.AtCanvas(800, 300), {20, 30, 40}, "outside the clip");
  ExpectColor(img.AtCanvas(500, 900), {20, 30, 40}, "under an empty clip");
  ExpectColor(img.AtCanvas(800, 1600), {255, 0, 0}, "after the clip ends");

  // The next frame starts unclipped even if a list forgot to pop.
  DrawList next;
  next.commands.push_back(Clip(true, {0, 0, 10, 10}));
  renderer_.Render(next);
  next.commands.clear();
  next.commands.push_back(Quad({0, 0, 1080, 1920}, kRed));
  renderer_.Render(next);
  ExpectColor(Image(renderer_).AtCanvas(800, 1800), {255, 0, 0}, "a fresh frame");
}

struct CountingSink : engine::ILogSink {
  int lines = 0;
  void Write(engine::LogLevel, std::string_view) override { ++lines; }
};

TEST_F(OffscreenRenderTest, BrokenGeometryIsSkippedAndReportedOnce) {
  CountingSink sink;
  engine::Log::AddSink(&sink);
  DrawCommand bad = Triangle({0, 0}, {1080, 0}, {0, 1920}, kRed);
  bad.indices = {0, 1, 7};
  DrawCommand ragged = Triangle({0, 0}, {1080, 0}, {0, 1920}, kRed);
  ragged.indices = {0, 1};
  list_.commands = {bad, ragged, Quad({0, 1000, 1080, 920}, kRed)};
  const platform::RenderStats first = renderer_.Render(list_);
  // Drawn whole again, so the broken commands are met a second time.
  renderer_.Drawer().SetRedrawChangesOnly(false);
  const platform::RenderStats second = renderer_.Render(list_);
  engine::Log::RemoveSink(&sink);
  for (const platform::RenderStats& stats : {first, second}) {
    EXPECT_EQ(stats.skipped, 2);
    EXPECT_EQ(stats.firstErrorIndex, 0);
    EXPECT_EQ(stats.shapes, 1);
  }
  EXPECT_EQ(sink.lines, 1);
  Image img(renderer_);
  ExpectColor(img.AtCanvas(100, 100), {20, 30, 40}, "the broken triangle");
  ExpectColor(img.AtCanvas(100, 1500), {255, 0, 0}, "the good quad after it");
}

TEST_F(OffscreenRenderTest, TextAlignsEachWayAroundItsAnchor) {
  using H = engine::TextHAlign;
  using V = engine::TextVAlign;
  const glm::vec2 anchor{540, 960};
  const struct {
    H h;
    V v;
  } cases[] = {{H::Left, V::Top}, {H::Right, V::Bottom}, {H::Center, V::Middle}, {H::Right, V::Top}};
  for (const auto& c : cases) {
    list_.commands = {Text("MMMM", anchor, 120, {255, 255, 255, 255}, c.h, c.v)};
    renderer_.Render(list_);
    const engine::Rect box = Image(renderer_).BrightBox();
    ASSERT_FALSE(box.Empty());
    const std::string what = "h" + std::to_string(int(c.h)) + " v" + std::to_string(int(c.v));
    const float slack = 16;  // glyph bearings and the font's line gap
    if (c.h == H::Left) { EXPECT_NEAR(box.x, anchor.x, slack) << what; }
    if (c.h == H::Right) { EXPECT_NEAR(box.x + box.width, anchor.x, slack) << what; }
    if (c.h == H::Center) { EXPECT_NEAR(box.Center().x, anchor.x, slack) << what; }
    if (c.v == V::Top) { EXPECT_GE(box.y, anchor.y - 1) << what; }
    if (c.v == V::Bottom) { EXPECT_LE(box.y + box.height, anchor.y + 1) << what; }
    if (c.v == V::Middle) { EXPECT_NEAR(box.Center().y, anchor.y, 30) << what; }
  }
}

TEST_F(OffscreenRenderTest, TextTakesItsColourAndOpacity) {
  list_.commands = {Text("IIII", {100, 100}, 200, {0, 255, 0, 255}), Text("IIII", {100, 600}, 200, {0, 255, 0, 0})};
  renderer_.Render(list_);
  Image img(renderer_);
  int green = 0, other = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const auto c = img.At(x, y);
      if (c[1] > 200) (y < img.Height() / 4 ? green : other)++;
      EXPECT_LT(c[0], 60);  // no white: the tint applies
    }
  EXPECT_GT(green, 100);
  EXPECT_EQ(other, 0) << "transparent text showed";
}

TEST(OffscreenLetterboxTest, ScreenshotsHoldTheCanvasWithoutTheBars) {
  platform::OffscreenRenderer wide(400, 480);  // wider than 9:16: bars left and right
  DrawList list;
  list.clearColor = kBackground;
  list.commands.push_back(Quad({0, 0, 1080, 1920}, kRed));
  wide.Render(list);
  int w = 0, h = 0;
  const auto px = wide.Pixels(w, h);
  EXPECT_EQ(w, 270);
  EXPECT_EQ(h, 480);
  ASSERT_FALSE(px.empty());
  EXPECT_EQ(px[0], 255);  // the canvas's first pixel is the red quad, not a bar

  if (!platform_test::HaveIdentify()) GTEST_SKIP() << "ImageMagick's identify is not installed";
  platform_test::TempDir dir;
  const auto file = dir.path() / "shot.png";
  wide.Screenshot(file);
  EXPECT_EQ(platform_test::IdentifyPixel(file.string(), 135, 240), "270 480 255 0 0");
}

TEST(TextCacheTest, WrapsAtSpacesKeepingLongWordsWhole) {
  platform::OffscreenRenderer r(108, 192);
  platform::TextCache& cache = r.Drawer().Text();
  // At 40 px a letter is about 25 px wide, so 200 px holds "aaa bbb" but not "aaa bbb ccc".
  EXPECT_EQ(cache.Layout("aaa bbb ccc ddd\nMMMMMMMMMMMM e", 40, false, 200),
            (std::vector<std::string>{"aaa bbb", "ccc ddd", "MMMMMMMMMMMM", "e"}));
  EXPECT_EQ(cache.Layout("aaa bbb ccc ddd", 40, false, 0), (std::vector<std::string>{"aaa bbb ccc ddd"}));
  EXPECT_EQ(cache.Layout("one\n\nthree", 40, false, 0), (std::vector<std::string>{"one", "", "three"}));
}

TEST(TextCacheTest, StaysWithinItsBudgetAndKeepsWhatWasJustUsed) {
  platform::OffscreenRenderer r(108, 192);
  platform::TextCache& text = r.Drawer().Text();
  text.Clear();
  const auto& first = text.Get("coins 1", 64, false, 0);
  const size_t one = text.Bytes();
  ASSERT_GT(one, 0u);
  ASSERT_EQ(first.lines.size(), 1u);
  for (int i = 0; i < 2000; ++i) text.Get("coins " + std::to_string(i), 64, false, 0);
  EXPECT_LE(text.Bytes(), text.ByteBudget());
  EXPECT_LT(text.Entries(), 2000u);
  // A hit is the same block, moved to the front so it survives the next evictions.
  const auto* hot = &text.Get("coins 1999", 64, false, 0);
  EXPECT_EQ(hot, &text.Get("coins 1999", 64, false, 0));
}

TEST(TextCacheTest, AMissingFontIsReportedByName) {
  platform::FontFiles fonts;
  fonts.bold = "/no/such/font.ttf";
  try {
    platform::OffscreenRenderer r(108, 192, fonts);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos) << e.what();
  }
}

}  // namespace
