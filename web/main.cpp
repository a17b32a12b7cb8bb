// The program in a web page: the game window on the page's canvas, with the two cues
// inside the code. The pictures not on the title decode while the page is idle.
#include <memory>

#include "app/describe.h"
#include "app/form1.h"
#include "platform/web/host.h"
#include "render/pictures.h"

extern "C" const unsigned char zuzaz_click_wav[], zuzaz_click_wav_end[];
extern "C" const unsigned char zuzaz_end_wav[], zuzaz_end_wav_end[];

int main() {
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
