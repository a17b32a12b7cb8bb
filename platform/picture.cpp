// PNG decoding with libpng, straight into the game's pixel layout.
#include "platform/picture.h"

#include <png.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// Turns PNG bytes held in memory into pixels, at once or through a shared future. Both public
// decoders run the same Decode and differ in alpha and in the storage their callback allocates
// once the size is known. libpng then writes straight into that storage, and an error on the way
// makes the result null or empty.
constexpr std::size_t kMaxPixels = 16u << 20;  // no picture of the game comes near

struct Reader {
  std::span<const std::uint8_t> file;
  std::size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  // The position never passes the size, so the subtraction cannot wrap. png_error does not return:
  // it jumps to the setjmp in Decode.
  if (n > r->file.size() - r->at) png_error(png, "the file ends early");
  std::memcpy(out, r->file.data() + r->at, n);
  r->at += n;
}

// Drops libpng's warnings; errors still go to its default handler, which prints them and jumps.
void Quiet(png_structp, png_const_charp) {}

// Decodes into 4 bytes a pixel, R G B A in memory order, in the rows that rows(width,
// height) hands out. The fourth byte is the alpha, or 0 when alpha is not wanted.
template <typename RowsFor>
bool Decode(std::span<const std::uint8_t> file, const char* name, bool alpha, RowsFor rows_for) {
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) {
    std::fprintf(stderr, "zuzaz: picture %s is not a PNG file\n", name);
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  Reader reader{file};
  std::vector<png_bytep> rows;
  // Errors raised below, by libpng, ReadBytes or the checks here, come back to this branch, which
  // frees both structs.
  if (setjmp(png_jmpbuf(png))) {
    std::fprintf(stderr, "zuzaz: picture %s cannot be read\n", name);
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, ReadBytes);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Checked before rows_for allocates, so a header cannot ask for unbounded memory: 4096 x 4096
  // just passes.
  if (w == 0 || h == 0 || static_cast<std::size_t>(w) * h > kMaxPixels) png_error(png, "unlikely size");
  const int type = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  if (alpha) {
    // Transparency kept in a tRNS chunk becomes a real alpha channel; the filler then adds opaque
    // 0xFF only where a picture has no alpha.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  } else {
    png_set_strip_alpha(png);
    png_set_filler(png, 0x00, PNG_FILLER_AFTER);
  }
  png_read_update_info(png, info);
  // The callbacks hand out rows of exactly w * 4 bytes; a longer row would write past them.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unexpected pixel layout");
  rows = rows_for(static_cast<int>(w), static_cast<int>(h));
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its pixels still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

PendingPicture::PendingPicture(std::shared_ptr<const Bitmap> ready) {
  std::promise<std::shared_ptr<const Bitmap>> now;
  now.set_value(std::move(ready));
  picture_ = now.get_future().share();
}

// A deferred decode reports deferred, not ready, so this stays false until someone has asked for
// the picture.
bool PendingPicture::Ready() const { return picture_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

// Without its own thread, the decoder runs inside the first call that waits for the result, on the
// caller's thread.
PendingPicture PendingPicture::Start(Decoder decode, Decoding how) {
  const auto policy = how == Decoding::OnItsOwnThread ? std::launch::async : std::launch::deferred;
  return PendingPicture(std::async(policy, std::move(decode)).share());
}

std::shared_ptr<const Bitmap> DecodePicture(std::span<const std::uint8_t> file, const char* name) {
  // R G B 0 in memory is 0x00BBGGRR on the little-endian machines the game runs on.
  static_assert(std::endian::native == std::endian::little);
  std::shared_ptr<Bitmap> bmp;
  const bool ok = Decode(file, name, false, [&bmp](int w, int h) {
    bmp = std::make_shared<Bitmap>(w, h, 0);
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(bmp->Row(y));
    return rows;
  });
  if (!ok) return nullptr;
  return bmp;
}

RgbaPicture DecodeRgbaPicture(std::span<const std::uint8_t> file, const char* name) {
  RgbaPicture out;
  const bool ok = Decode(file, name, true, [&out](int w, int h) {
    out.width = w;
    out.height = h;
    out.pixels.assign(static_cast<std::size_t>(w) * h, 0);
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
      rows[y] = reinterpret_cast<png_bytep>(out.pixels.data() + static_cast<std::size_t>(y) * w);
    return rows;
  });
  // A late error may leave the pixels partly filled, so a fresh empty picture is returned instead.
  if (!ok) return {};
  for (std::uint32_t& p : out.pixels) {  // R G B A in memory to 0xAARRGGBB
    // Bytes 10 20 30 FF load as 0xFF302010 and leave as 0xFF102030: red and blue change places.
    const std::uint32_t r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF, a = p >> 24;
    p = (a << 24) | (r << 16) | (g << 8) | b;
  }
  return out;
}

}  // namespace platform
