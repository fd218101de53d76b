#pragma once
// A small PNG encoder for screenshots: 8-bit RGB or RGBA, zlib "stored" blocks (no compression),
// so it needs no library. A 1080 x 1920 RGB screenshot is about 6 MB.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

// `pixels` holds `height` rows of `width * channels` bytes, `stride` bytes apart; channels is
// 3 (RGB) or 4 (RGBA). Throws std::invalid_argument for a bad size or channel count.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* pixels, int stride, int channels);

// Encodes and writes the file (through a temporary name, so a reader never sees half a file).
// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const std::filesystem::path& path, int width, int height, const uint8_t* pixels, int stride,
              int channels);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

}  // namespace platform
