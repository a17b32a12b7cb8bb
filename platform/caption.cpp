// Caption rendering with SDL_ttf over the fonts embedded at build time. Both hosts use it,
// so a headless screen shows the same letters as the window.
#include "platform/caption.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

extern "C" const unsigned char zuzaz_font_sans_bold[], zuzaz_font_sans_bold_end[];
extern "C" const unsigned char zuzaz_font_sans[], zuzaz_font_sans_end[];
extern "C" const unsigned char zuzaz_font_serif_bold[], zuzaz_font_serif_bold_end[];

namespace platform {
namespace {

struct FontData {
  const unsigned char* begin;
  const unsigned char* end;
};

FontData Substitute(const Font& font) {
  const bool bold = font.weight >= 600;
  if (font.face == "Traditional Arabic") return {zuzaz_font_serif_bold, zuzaz_font_serif_bold_end};
  if (bold) return {zuzaz_font_sans_bold, zuzaz_font_sans_bold_end};
  return {zuzaz_font_sans, zuzaz_font_sans_end};
}

// Open fonts live as long as the program; there are only a few sizes. They are closed
// at exit so that the leak checker of the test builds finds nothing left behind.
struct OpenFonts : std::map<std::pair<const unsigned char*, int>, TTF_Font*> {
  ~OpenFonts() {
    for (auto& [key, f] : *this)
      if (f) TTF_CloseFont(f);
  }
};

TTF_Font* OpenFont(const Font& font) {
  static OpenFonts open;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::fprintf(stderr, "zuzaz: cannot start the font renderer: %s\n", TTF_GetError());
    return nullptr;
  }
  const FontData data = Substitute(font);
  const int pixels = static_cast<int>(std::lround(font.points * 96.0 / 72.0));
  const auto key = std::make_pair(data.begin, pixels);
  if (auto it = open.find(key); it != open.end()) return it->second;
  SDL_RWops* rw = SDL_RWFromConstMem(data.begin, static_cast<int>(data.end - data.begin));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
  if (f) TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
  open.emplace(key, f);
  return f;
}

}  // namespace

CaptionImage RenderCaption(const std::string& text, const Font& font) {
  CaptionImage out;
  if (text.empty()) return out;
  TTF_Font* f = OpenFont(font);
  if (!f) return out;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return out;
  out.width = argb->w;
  out.height = argb->h;
  out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
  SDL_LockSurface(argb);
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < out.width; ++x) out.coverage[static_cast<std::size_t>(y) * out.width + x] = row[x] >> 24;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace platform
