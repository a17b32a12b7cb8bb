// The program in a web page: the game window on the page's canvas, with the two cues
// inside the code and the pictures as the browser decoded them from the site's files.
#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "app/describe.h"
#include "app/form1.h"
#include "platform/web/host.h"
#include "render/pictures.h"

extern "C" const unsigned char zuzaz_click_wav[], zuzaz_click_wav_end[];
extern "C" const unsigned char zuzaz_end_wav[], zuzaz_end_wav_end[];

// A picture the page has decoded (web/index.html): its size as width * 65536 + height, 0
// if it has none by that name; then its pixels into a bitmap's (R G B A in memory, as the
// page has them: the caller clears each A).
EM_JS(int, zuzaz_js_picture_size, (const char* name), {
  const picture = Module.zuzazPictures && Module.zuzazPictures[UTF8ToString(name)];
  return picture ? picture.width * 65536 + picture.height : 0;
});
EM_JS(void, zuzaz_js_picture_pixels, (const char* name, void* to), {
  const picture = Module.zuzazPictures[UTF8ToString(name)];
  HEAPU8.set(picture.data, to);
  delete Module.zuzazPictures[UTF8ToString(name)];
});

int main() {
  // Each picture is copied from the page when the game first wants it, or while the page
  // is idle after the first frame.
  UseHostPictures([](const std::string& name) -> std::shared_ptr<const platform::Bitmap> {
    const int size = zuzaz_js_picture_size(name.c_str());
    if (!size) return nullptr;
    auto picture = std::make_shared<platform::Bitmap>(size >> 16, size & 0xFFFF);
    platform::Colour* pixels = picture->Write(picture->Bounds());
    zuzaz_js_picture_pixels(name.c_str(), pixels);
    std::for_each(pixels, pixels + picture->Pixels().size(), [](platform::Colour& c) { c &= 0x00FFFFFF; });
    return picture;
  });
  auto bytes = [](const unsigned char* begin, const unsigned char* end) {
    return std::span<const std::uint8_t>(begin, static_cast<std::size_t>(end - begin));
  };
  auto form = std::make_unique<Form1>();
  auto describer = std::make_unique<Form1Describer>(*form);
  platform::web::RunInPage(std::move(form),
                           {{"click.WAV", bytes(zuzaz_click_wav, zuzaz_click_wav_end)},
                            {"end.WAV", bytes(zuzaz_end_wav, zuzaz_end_wav_end)}},
                           DecodeNextPicture, std::move(describer));
  return 0;  // the page's events go on driving the game
}
