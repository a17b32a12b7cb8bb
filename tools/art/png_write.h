// Writes the generator's pictures as PNG files that come out byte for byte the same on
// every run: no time stamp, no text chunks, fixed compression and filter settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Rows of packed R, G, B bytes, top row first.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3
};

// One palette index per pixel.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> index;       // width * height
  std::vector<std::uint8_t> paletteRgb;  // 3 bytes per entry
};

// Both return false and fill `error` when the file cannot be written.
bool WriteRgbPng(const std::string& path, const RgbImage& image, std::string& error);
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string& error);

}  // namespace art
