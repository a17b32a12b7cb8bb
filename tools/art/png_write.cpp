// PNG output for the art generator, through libpng with every setting pinned.
#include "png_write.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace art {
namespace {

struct FileCloser {
  // unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Shared body of both writers: `pixels` holds `bytesPerPixel` bytes per pixel, row by row.
bool WritePng(const std::string& path, int width, int height, int colorType, int bitDepth,
              const std::vector<std::uint8_t>& pixels, int bytesPerPixel, const std::vector<std::uint8_t>* palette,
              std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot open " + path + " for writing";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    // Also covers a png that was created without its info struct; a null png is ignored.
    png_destroy_write_struct(&png, nullptr);
    error = "libpng could not start";
    return false;
  }
  // With no error handler given, libpng reports a failure in the calls below by jumping back here,
  // so this must come before the first of them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "libpng failed while writing " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, 9);
  png_set_compression_strategy(png, 0);  // Z_DEFAULT_STRATEGY
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colorType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  std::vector<png_color> entries;
  if (palette) {
    // Takes whole triples only: 7 bytes give two entries and the last byte is dropped.
    for (std::size_t i = 0; i + 2 < palette->size(); i += 3) {
      entries.push_back({(*palette)[i], (*palette)[i + 1], (*palette)[i + 2]});
    }
    png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  }
  // Writes the header and palette, so everything set above must be in place by now.
  png_write_info(png, info);
  // Rows are packed without padding: 633 RGB pixels take 1899 bytes. The buffer must hold height
  // times this.
  const std::size_t stride = static_cast<std::size_t>(width) * bytesPerPixel;
  for (int y = 0; y < height; ++y) {
    png_write_row(png, pixels.data() + stride * y);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Pushes out what stdio still buffers, so a full disk is reported here as an error; the closer
  // discards the result of fclose.
  if (std::fflush(file.get()) != 0) {
    error = "cannot finish writing " + path;
    return false;
  }
  return true;
}

}  // namespace

bool WriteRgbPng(const std::string& path, const RgbImage& image, std::string& error) {
  return WritePng(path, image.width, image.height, PNG_COLOR_TYPE_RGB, 8, image.rgb, 3, nullptr, error);
}

// Depth 8 matches the one byte per index, which allows up to 256 palette entries.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string& error) {
  return WritePng(path, image.width, image.height, PNG_COLOR_TYPE_PALETTE, 8, image.index, 1, &image.paletteRgb, error);
}

}  // namespace art
