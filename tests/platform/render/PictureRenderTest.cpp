// SVG pictures from the engine's sprites to pixels: placed and sized on their rect or node, tinted,
// turned with the node, cut by a fill, and a missing or broken file named.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "../TempDir.h"
#include "engine/core/World.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/spatial/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/render/OffscreenRenderer.h"

namespace {

using Rgb = std::array<int, 3>;

// Four quadrants: red top-left, green top-right, blue bottom-right, white bottom-left.
constexpr const char* kQuadrants = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <rect x="0" y="0" width="50" height="50" fill="#ff0000"/>
  <rect x="50" y="0" width="50" height="50" fill="#00ff00"/>
  <rect x="50" y="50" width="50" height="50" fill="#0000ff"/>
  <rect x="0" y="50" width="50" height="50" fill="#ffffff"/>
</svg>
)";

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
constexpr Rgb kBackground{16, 32, 48};

class PictureRender : public ::testing::Test {
 protected:
  PictureRender() {
    std::filesystem::create_directories(dir.path() / "art/test");
    Write("art/test/quadrants.svg", kQuadrants);
    Write("art/test/broken.svg", "this is not a picture\n");
    Write("art/test/cut.svg", std::string(kQuadrants).substr(0, 120));
    Write("art/test/empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">\n</svg>\n");
    renderer.Drawer().Pictures().SetRoot(dir.path());
    // 100 canvas pixels per world unit, the origin at the canvas centre (540, 960).
    engine::Node& cam = world.CreateNode("Camera");
    cam.localPosition = {0, 0, -10};
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = 9.6f;
    camera.backgroundColor = engine::Color::FromRGB(0x102030);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir.path() / rel) << text; }

  engine::Image& UIPicture(glm::vec2 size, const std::string& picture = "art/test/quadrants.svg") {
    if (!canvas) {
      canvas = &world.CreateNode("Canvas");
      canvas->AddComponent<engine::Canvas>();
    }
    engine::Node& n = canvas->CreateChild("Picture");
    n.AddComponent<engine::RectTransform>().sizeDelta = size;
    auto& img = n.AddComponent<engine::Image>();
    img.sprite = engine::PictureSprite(picture);
    return img;
  }
  engine::ShapeRenderer& WorldPicture(float sizeUnits) {
    engine::Node& n = world.CreateNode("WorldPicture");
    n.localScale = {sizeUnits, sizeUnits, 1.0f};
    auto& r = n.AddComponent<engine::ShapeRenderer>();
    r.picture = "art/test/quadrants.svg";
    return r;
  }
  platform::RenderStats Render() {
    auto stats = renderer.Render(engine::BuildDrawList(world));
    rgb = renderer.Pixels(w, h);
    return stats;
  }
  // The colour at a canvas point (the image is the canvas at full size).
  Rgb At(float x, float y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
  }

  platform_test::TempDir dir;
  platform::OffscreenRenderer renderer{1080, 1920};
  engine::World world;
  engine::Node* canvas = nullptr;
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
};

bool Near(Rgb a, Rgb b, int tolerance = 6) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

::testing::AssertionResult Is(Rgb got, Rgb want) {
  if (Near(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got[0] << "," << got[1] << "," << got[2] << "), want (" << want[0]
                                       << "," << want[1] << "," << want[2] << ")";
}

TEST_F(PictureRender, UIImageFitsThePictureToItsRectAndTintsIt) {
  engine::Image& img = UIPicture({400, 200});  // stretched: 400 x 200 around (540, 960)
  struct Case {
    engine::Color tint;
    Rgb topLeft, bottomRight;
  };
  for (const Case& c : {Case{engine::Color::White(), kRed, kBlue},
                        Case{engine::Color(1.0f, 1.0f, 1.0f, 0.5f), {136, 16, 24}, {8, 16, 152}},
                        Case{engine::Color(0.5f, 1.0f, 1.0f, 1.0f), {128, 0, 0}, kBlue}}) {
    img.color = c.tint;
    auto stats = Render();
    EXPECT_EQ(stats.pictures, 1);
    EXPECT_TRUE(Is(At(540 - 100, 960 - 50), c.topLeft));
    EXPECT_TRUE(Is(At(540 + 100, 960 + 50), c.bottomRight));
  }
  img.color = engine::Color::White();
  Render();
  EXPECT_TRUE(Is(At(540 + 190, 960 - 90), kGreen));
  EXPECT_TRUE(Is(At(540 - 190, 960 + 90), kWhite));
  // Nothing outside the rect.
  EXPECT_TRUE(Is(At(540 - 210, 960), kBackground));
  EXPECT_TRUE(Is(At(540, 960 - 110), kBackground));
  EXPECT_TRUE(Is(At(540 + 210, 960 + 50), kBackground));
}

TEST_F(PictureRender, WorldPictureTurnsAndScalesWithItsNode) {
  engine::ShapeRenderer& r = WorldPicture(4.0f);  // 400 canvas pixels square
  Render();
  EXPECT_TRUE(Is(At(540 - 100, 960 - 100), kRed));
  EXPECT_TRUE(Is(At(540 + 100, 960 + 100), kBlue));
  EXPECT_TRUE(Is(At(540 - 210, 960), kBackground));
  // A quarter turn counter-clockwise (y up): the top-left quadrant goes to the bottom left.
  r.node().localEulerAngles = {0, 0, 90};
  Render();
  EXPECT_TRUE(Is(At(540 - 100, 960 + 100), kRed));
  EXPECT_TRUE(Is(At(540 - 100, 960 - 100), kGreen));
  EXPECT_TRUE(Is(At(540 + 100, 960 - 100), kBlue));
  // An eighth turn puts a corner straight above the centre, beyond the unturned square's edge.
  r.node().localEulerAngles = {0, 0, 45};
  Render();
  EXPECT_TRUE(Is(At(540, 960 - 270), kGreen));
  EXPECT_TRUE(Is(At(540 - 170, 960 - 170), kBackground));
}

TEST_F(PictureRender, FillsCutThePicture) {
  engine::Image& img = UIPicture({400, 400});
  img.type = engine::ImageType::Filled;
  struct Case {
    engine::FillMethod method;
    int origin;
    float amount;
    Rgb topLeft, topRight, bottomRight, bottomLeft;
  };
  const Rgb bg = kBackground;
  for (const Case& c : {Case{engine::FillMethod::Horizontal, 0, 0.5f, kRed, bg, bg, kWhite},
                        Case{engine::FillMethod::Horizontal, 1, 0.5f, bg, kGreen, kBlue, bg},
                        Case{engine::FillMethod::Vertical, 0, 0.5f, bg, bg, kBlue, kWhite},
                        Case{engine::FillMethod::Vertical, 1, 0.25f, kRed, kGreen, bg, bg},
                        // A clockwise pie from the top: the right half by one half.
                        Case{engine::FillMethod::Radial360, 2, 0.5f, bg, kGreen, kBlue, bg},
                        Case{engine::FillMethod::Radial360, 2, 0.75f, bg, kGreen, kBlue, kWhite}}) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    Render();
    SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
    // Sampled near each quadrant's outer corner, which every cut above keeps or drops whole.
    EXPECT_TRUE(Is(At(540 - 180, 960 - 180), c.topLeft));
    EXPECT_TRUE(Is(At(540 + 180, 960 - 180), c.topRight));
    EXPECT_TRUE(Is(At(540 + 180, 960 + 180), c.bottomRight));
    EXPECT_TRUE(Is(At(540 - 180, 960 + 180), c.bottomLeft));
  }
  // A quarter from the top keeps the top strip only.
  img.fillMethod = engine::FillMethod::Vertical;
  img.fillOrigin = 1;
  img.fillAmount = 0.25f;
  Render();
  EXPECT_TRUE(Is(At(540 - 100, 960 - 190), kRed));
  EXPECT_TRUE(Is(At(540 - 100, 960 - 90), kBackground));
}

TEST_F(PictureRender, WorldPictureFillRepaintsItsLowerPartAndOutlineIsItsGrownSilhouette) {
  engine::ShapeRenderer& r = WorldPicture(1.0f);
  r.pictureSize = {-4.0f, 2.0f};  // mirrored, 400 x 200 canvas pixels
  r.color = engine::Color(0.5f, 0.5f, 0.5f);
  r.material.SetFloat(engine::material::kFill, 0.5f);
  r.material.SetColor(engine::material::kFillColor, engine::Color(1.0f, 1.0f, 0.0f));
  r.material.SetFloat(engine::material::kOutlineWidth, 10.0f);
  r.material.SetColor(engine::material::kOutlineColor, engine::Color(0.0f, 1.0f, 1.0f));
  Render();
  // Mirrored: red at the top right, dimmed above the fill; below it the picture tinted yellow.
  EXPECT_TRUE(Is(At(540 + 100, 960 - 50), {128, 0, 0}));
  EXPECT_TRUE(Is(At(540 - 100, 960 - 50), {0, 128, 0}));
  EXPECT_TRUE(Is(At(540 + 100, 960 + 50), {255, 255, 0}));  // white x yellow
  EXPECT_TRUE(Is(At(540 - 100, 960 + 50), {0, 0, 0}));      // blue x yellow
  // The outline shows 10 pixels around the picture, and nothing further out.
  EXPECT_TRUE(Is(At(540 + 205, 920), {0, 255, 255}));
  EXPECT_TRUE(Is(At(540 + 50, 960 - 105), {0, 255, 255}));
  EXPECT_TRUE(Is(At(540 + 215, 920), kBackground));
}

TEST_F(PictureRender, GrowingPicturesShareALadderedSizeStillOnesGetTheirOwnAndTheBudgetHolds) {
  platform::PictureCache& cache = renderer.Drawer().Pictures();
  const std::string q = "art/test/quadrants.svg";
  // A picture growing a few pixels a frame asks for each size once: one rasterised size serves.
  for (float s : {100.0f, 101.0f, 102.5f}) ASSERT_NE(cache.Get(q, s, s, false), nullptr);
  EXPECT_EQ(cache.Rasterised(), 1);
  EXPECT_GE(platform::PictureCache::Bucket(102.5f), 103);
  EXPECT_LE(platform::PictureCache::Bucket(102.5f), 108);
  // A size asked for again is rasterised exactly, once.
  SDL_Texture* still = cache.Get(q, 101.0f, 101.0f, false);
  EXPECT_EQ(cache.Rasterised(), 2);
  int w = 0, h = 0;
  SDL_QueryTexture(still, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 101);
  EXPECT_EQ(h, 101);
  EXPECT_EQ(cache.Get(q, 101.2f, 100.8f, false), still);
  EXPECT_EQ(cache.Rasterised(), 2);
  // A stretched size is rasterised stretched, not fitted inside it.
  SDL_Surface* wide = platform::RasterisePicture(dir.path() / q, 300, 100);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->w, 300);
  EXPECT_EQ(wide->h, 100);
  SDL_FreeSurface(wide);

  // Room for two 100-pixel textures and a passing laddered one: the least recently used go first.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    const size_t budget = 2u * 100 * 100 * 4 + 104u * 104 * 4;
    platform::PictureCache small(sdl, budget);
    small.SetRoot(dir.path());
    auto still2 = [&](float s, bool silhouette) {
      small.Get(q, s, s, silhouette);
      return small.Get(q, s, s, silhouette);
    };
    SDL_Texture* plain = still2(100, false);
    still2(100, true);
    EXPECT_LE(small.Bytes(), budget);
    EXPECT_EQ(small.Get(q, 100, 100, false), plain);  // used again: the most recent
    const int made = small.Rasterised();
    still2(90, false);                                 // pushes the silhouette out
    EXPECT_LE(small.Bytes(), budget);
    EXPECT_EQ(small.Get(q, 100, 100, false), plain);
    EXPECT_EQ(small.Rasterised(), made + 2);
    small.Get(q, 100, 100, true);
    EXPECT_EQ(small.Rasterised(), made + 3);  // made again
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

TEST_F(PictureRender, MissingOrBrokenPicturesAreNamed) {
  EXPECT_NO_THROW(platform::VerifyPictures(dir.path(), {"art/test/quadrants.svg"}));
  struct Case {
    std::string picture, want;
  };
  for (const Case& c : {Case{"art/test/absent.svg", "art/test/absent.svg: file not found"},
                        Case{"art/test/broken.svg", "art/test/broken.svg: does not parse (no <svg> element)"},
                        Case{"art/test/cut.svg", "art/test/cut.svg: does not parse (cut short"},
                        Case{"art/test/empty.svg", "art/test/empty.svg: does not parse (it draws nothing)"}}) {
    try {
      platform::VerifyPictures(dir.path(), {"art/test/quadrants.svg", c.picture});
      ADD_FAILURE() << c.picture << " passed";
    } catch (const platform::PictureError& e) {
      EXPECT_NE(std::string(e.what()).find(c.want), std::string::npos) << e.what();
    }
  }
  // Drawn anyway, a broken picture is left out and the rest of the frame still draws.
  UIPicture({200, 200}, "art/test/broken.svg");
  UIPicture({100, 100});
  auto stats = Render();
  EXPECT_EQ(stats.pictures, 1);
  EXPECT_TRUE(Is(At(540 - 25, 960 - 25), kRed));
  EXPECT_TRUE(Is(At(540 - 75, 960 - 75), kBackground));
}

}  // namespace
