// Screenshots are written by SDL2_image's PNG writer, whole or not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../TempDir.h"
#include "ImageMagick.h"
#include "platform/render/OffscreenRenderer.h"

namespace {

std::vector<uint8_t> Gradient(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 5);
      p[2] = static_cast<uint8_t>((x + y) * 3);
    }
  return px;
}

TEST(ScreenshotPngTest, FilesReadBackPixelForPixelAndLeaveNoTemporary) {
  if (!platform_test::HaveIdentify()) GTEST_SKIP() << "ImageMagick's identify is not installed";
  platform_test::TempDir dir;
  struct Case {
    int w, h;
  } cases[] = {{3, 2}, {1, 1}, {257, 300}};  // odd widths: rows that are not a multiple of 4 bytes
  for (const Case& c : cases) {
    const auto file = dir.path() / ("img" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png");
    platform::SavePng(file, c.w, c.h, Gradient(c.w, c.h));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    const int x = c.w - 1, y = c.h - 1;
    const std::string expected = std::to_string(c.w) + " " + std::to_string(c.h) + " " +
                                 std::to_string(static_cast<uint8_t>(x * 7)) + " " +
                                 std::to_string(static_cast<uint8_t>(y * 5)) + " " +
                                 std::to_string(static_cast<uint8_t>((x + y) * 3));
    EXPECT_EQ(platform_test::IdentifyPixel(file.string(), x, y), expected) << c.w << "x" << c.h;
  }
  // Writing again replaces the picture.
  const auto file = dir.path() / "again.png";
  platform::SavePng(file, 3, 2, Gradient(3, 2));
  platform::SavePng(file, 5, 4, Gradient(5, 4));
  EXPECT_EQ(platform_test::IdentifyPixel(file.string(), 0, 0), "5 4 0 0 0");
}

TEST(ScreenshotPngTest, BadImagesAndUnwritablePathsAreRefusedNamingTheFile) {
  const std::vector<uint8_t> px = Gradient(2, 2);
  EXPECT_THROW(platform::SavePng("a.png", 0, 2, px), std::invalid_argument);
  EXPECT_THROW(platform::SavePng("a.png", 3, 2, px), std::invalid_argument);  // fewer pixels than the size says
  try {
    platform::SavePng("/nonexistent-dir/shot.png", 2, 2, px);
    FAIL() << "wrote into a missing directory";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/shot.png"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-dir/shot.png.part"));
}

}  // namespace
