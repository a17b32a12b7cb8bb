// Picture decoding with SDL_image, converted to the game's 0x00BBGGRR layout.
#include "platform/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace platform {

std::shared_ptr<const Bitmap> DecodePicture(std::span<const std::uint8_t> file, const char* name) {
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    std::fprintf(stderr, "zuzaz: picture %s cannot be read: %s\n", name, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_XBGR8888, 0);
  SDL_FreeSurface(s);
  if (!c) {
    std::fprintf(stderr, "zuzaz: picture %s cannot be converted: %s\n", name, SDL_GetError());
    return nullptr;
  }
  auto bmp = std::make_shared<Bitmap>(c->w, c->h);
  SDL_LockSurface(c);
  for (int y = 0; y < c->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch);
    for (int x = 0; x < c->w; ++x) bmp->Set(x, y, row[x]);
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return bmp;
}

}  // namespace platform
