// The embedded pictures, decoded once.
#include "render/pictures.h"

#include <future>
#include <string>
#include <vector>

#include "platform/picture.h"

#define ZUZAZ_EMBEDDED(name) extern "C" const unsigned char name[], name##_end[];
#ifdef ZUZAZ_PICTURES_FROM_HOST
// The pictures come from the host: each name stands for its file's bytes, which it has not.
#define ZUZAZ_FROM_HOST(name) constexpr const unsigned char *name = nullptr, *name##_end = nullptr;
#else
#define ZUZAZ_FROM_HOST(name) ZUZAZ_EMBEDDED(name)
#endif
ZUZAZ_FROM_HOST(zuzaz_sprite_png)
ZUZAZ_FROM_HOST(zuzaz_sprite1_png)
ZUZAZ_FROM_HOST(zuzaz_mask_png)
ZUZAZ_FROM_HOST(zuzaz_background_png)
ZUZAZ_FROM_HOST(zuzaz_title_png)
ZUZAZ_FROM_HOST(zuzaz_instructions_png)
ZUZAZ_FROM_HOST(zuzaz_failed_png)
ZUZAZ_FROM_HOST(zuzaz_succeeded_png)
#undef ZUZAZ_FROM_HOST
ZUZAZ_EMBEDDED(zuzaz_hand_png)
ZUZAZ_EMBEDDED(zuzaz_icon16_png)
ZUZAZ_EMBEDDED(zuzaz_icon24_png)
ZUZAZ_EMBEDDED(zuzaz_icon32_png)
ZUZAZ_EMBEDDED(zuzaz_icon48_png)
ZUZAZ_EMBEDDED(zuzaz_icon64_png)
ZUZAZ_EMBEDDED(zuzaz_icon128_png)
#undef ZUZAZ_EMBEDDED

namespace {

std::span<const std::uint8_t> Bytes(const unsigned char* begin, const unsigned char* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}

HostPictureSource& HostSource() {
  static HostPictureSource source;
  return source;
}

std::shared_ptr<const platform::Bitmap> Decode([[maybe_unused]] const unsigned char* begin,
                                               [[maybe_unused]] const unsigned char* end, const char* name, int width,
                                               int height) {
#ifdef ZUZAZ_PICTURES_FROM_HOST
  // Nothing to decode here: the program has no picture decoder linked in.
  auto bmp = HostSource() ? HostSource()(name) : nullptr;
#else
  auto bmp = HostSource() ? HostSource()(name) : begin ? platform::DecodePicture(Bytes(begin, end), name) : nullptr;
#endif
  if (!bmp || bmp->Width() != width || bmp->Height() != height) {
    return std::make_shared<const platform::Bitmap>(width, height);
  }
  return bmp;
}

// Each picture on a thread of its own; where there are no threads (the browser), each
// decodes on the one thread when it is first wanted.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kDecodeLaunch = std::launch::deferred;
#else
constexpr std::launch kDecodeLaunch = std::launch::async;
#endif

// The order the game first shows its pictures in.
std::vector<const PendingBitmap*> ShowingOrder(const PendingGamePictures& p) {
  return {&p.title, &p.instructions, &p.background, &p.sprite, &p.sprite1, &p.mask, &p.failed, &p.succeeded};
}

// The title decodes from the first call on; the rest wait for DecodeTheRest, or for
// whoever first wants one, so that the first frame shares the machine with the title's
// decoding alone.
PendingGamePictures StartDecoding() {
  auto start = [](std::launch how, const unsigned char* begin, const unsigned char* end, const char* name, int w,
                  int h) { return std::async(how, Decode, begin, end, name, w, h).share(); };
  constexpr std::launch kLater = std::launch::deferred;
  return {
      start(kLater, zuzaz_sprite_png, zuzaz_sprite_png_end, "sprite", 584, 368),
      start(kLater, zuzaz_sprite1_png, zuzaz_sprite1_png_end, "sprite1", 584, 368),
      start(kLater, zuzaz_mask_png, zuzaz_mask_png_end, "mask", 584, 368),
      start(kLater, zuzaz_background_png, zuzaz_background_png_end, "background", 633, 434),
      start(kDecodeLaunch, zuzaz_title_png, zuzaz_title_png_end, "title", 633, 434),
      start(kLater, zuzaz_instructions_png, zuzaz_instructions_png_end, "instructions", 633, 434),
      start(kLater, zuzaz_failed_png, zuzaz_failed_png_end, "failed", 304, 204),
      start(kLater, zuzaz_succeeded_png, zuzaz_succeeded_png_end, "succeeded", 301, 204),
  };
}

}  // namespace

void UseHostPictures(HostPictureSource source) { HostSource() = std::move(source); }

const PendingGamePictures& PendingPictures() {
  static const PendingGamePictures pending = StartDecoding();
  return pending;
}

const GamePictures& Pictures() {
  static const GamePictures pictures = [] {
    const PendingGamePictures& p = PendingPictures();
    return GamePictures{p.sprite.get(), p.sprite1.get(),      p.mask.get(),   p.background.get(),
                        p.title.get(),  p.instructions.get(), p.failed.get(), p.succeeded.get()};
  }();
  return pictures;
}

void DecodeTheRest() {
  if constexpr (kDecodeLaunch == std::launch::async) {
    // Kept to the end of the program, whose exit waits for a decoding still under way.
    static std::vector<std::future<void>> decoding;
    if (!decoding.empty()) return;
    const PendingGamePictures& pending = PendingPictures();
    for (const PendingBitmap* picture : ShowingOrder(pending)) {
      if (picture == &pending.title) continue;  // decoding since the first call
      decoding.push_back(std::async(std::launch::async, [picture] { picture->wait(); }));
    }
  }
}

bool DecodeNextPicture() {
  if constexpr (kDecodeLaunch == std::launch::deferred) {
    static const std::vector<const PendingBitmap*> kOrder = ShowingOrder(PendingPictures());
    static std::size_t next = 0;
    if (next == kOrder.size()) return false;
    kOrder[next++]->get();  // at once when it was already wanted
    return true;
  }
  return false;
}

std::span<const std::uint8_t> HandCursorFile() { return Bytes(zuzaz_hand_png, zuzaz_hand_png_end); }
std::span<const std::uint8_t> IconFile() { return Bytes(zuzaz_icon32_png, zuzaz_icon32_png_end); }

std::vector<std::span<const std::uint8_t>> IconFiles() {
  return {Bytes(zuzaz_icon16_png, zuzaz_icon16_png_end), Bytes(zuzaz_icon24_png, zuzaz_icon24_png_end),
          Bytes(zuzaz_icon32_png, zuzaz_icon32_png_end), Bytes(zuzaz_icon48_png, zuzaz_icon48_png_end),
          Bytes(zuzaz_icon64_png, zuzaz_icon64_png_end), Bytes(zuzaz_icon128_png, zuzaz_icon128_png_end)};
}
