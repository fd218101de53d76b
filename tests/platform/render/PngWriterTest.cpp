#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "../TempDir.h"
#include "ImageMagick.h"
#include "platform/render/PngWriter.h"

namespace {

using platform_test::HaveIdentify;
using platform_test::IdentifyPixel;

TEST(PngChecksumTest, MatchTheReferenceValues) {
  const std::string check = "123456789";
  EXPECT_EQ(platform::Crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
  const std::string wiki = "Wikipedia";
  EXPECT_EQ(platform::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
  // Long input of 0xFF bytes: the sums must be reduced before they overflow.
  const std::vector<uint8_t> ones(1 << 20, 0xFF);
  uint32_t a = 1, b = 0;
  for (uint8_t v : ones) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(platform::Adler32(ones.data(), ones.size()), (b << 16) | a);
}

TEST(PngWriterTest, RejectsImpossibleImages) {
  const uint8_t px[12] = {};
  EXPECT_THROW(platform::EncodePng(0, 1, px, 3, 3), std::invalid_argument);
  EXPECT_THROW(platform::EncodePng(1, 1, px, 3, 2), std::invalid_argument);
  EXPECT_THROW(platform::EncodePng(2, 1, px, 3, 3), std::invalid_argument);  // stride shorter than a row
  EXPECT_THROW(platform::EncodePng(1, 1, nullptr, 3, 3), std::invalid_argument);
}

TEST(PngWriterTest, FilesReadBackThroughImageMagick) {
  if (!HaveIdentify()) GTEST_SKIP() << "ImageMagick's identify is not installed";
  platform_test::TempDir dir;
  struct Case {
    int w, h, channels;
  } cases[] = {{3, 2, 3}, {1, 1, 4}, {300, 100, 4}, {257, 300, 3}};  // the large ones span many stored blocks
  for (const Case& c : cases) {
    const int stride = c.w * c.channels + 5;  // padded rows must not leak into the image
    std::vector<uint8_t> px(static_cast<size_t>(stride) * c.h, 0xEE);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        uint8_t* p = &px[static_cast<size_t>(y) * stride + x * c.channels];
        p[0] = static_cast<uint8_t>(x * 7);
        p[1] = static_cast<uint8_t>(y * 5);
        p[2] = static_cast<uint8_t>((x + y) * 3);
        if (c.channels == 4) p[3] = 255;
      }
    const auto file = dir.path() / ("img" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png");
    platform::WritePng(file, c.w, c.h, px.data(), stride, c.channels);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    const int x = c.w - 1, y = c.h - 1;
    const std::string out = IdentifyPixel(file.string(), x, y);
    const std::string expected = std::to_string(c.w) + " " + std::to_string(c.h) + " " +
                                 std::to_string(static_cast<uint8_t>(x * 7)) + " " +
                                 std::to_string(static_cast<uint8_t>(y * 5)) + " " +
                                 std::to_string(static_cast<uint8_t>((x + y) * 3));
    EXPECT_EQ(out, expected) << c.w << "x" << c.h << "x" << c.channels;
  }
}

TEST(PngWriterTest, UnwritablePathNamesTheFile) {
  const uint8_t px[3] = {1, 2, 3};
  try {
    platform::WritePng("/nonexistent-dir/shot.png", 1, 1, px, 3, 3);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/shot.png"), std::string::npos) << e.what();
  }
}

}  // namespace
