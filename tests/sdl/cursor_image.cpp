// The cursor the X server shows right now, as the window tests see it: prints
// "<width> <height> <hot x> <hot y>" and writes its pixels to the given file as a PAM
// picture (RGB_ALPHA, the server's premultiplied values as they are).
//
// usage: cursor_image <picture.pam>   (on $DISPLAY)
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <picture.pam>\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cursor_image: cannot reach the X server\n");
    return 1;
  }
  int event_base = 0, error_base = 0;
  XFixesCursorImage* cursor =
      XFixesQueryExtension(display, &event_base, &error_base) ? XFixesGetCursorImage(display) : nullptr;
  if (!cursor) {
    std::fprintf(stderr, "cursor_image: the X server does not tell its cursor (XFIXES)\n");
    XCloseDisplay(display);
    return 1;
  }
  int status = 0;
  std::FILE* f = std::fopen(argv[1], "wb");
  if (f) {
    std::fprintf(f, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", cursor->width,
                 cursor->height);
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
      const unsigned long argb = cursor->pixels[i];  // one 32-bit pixel in each long
      const unsigned char rgba[4] = {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                                     static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)};
      std::fwrite(rgba, 1, 4, f);
    }
  }
  if (!f || std::fclose(f) != 0) {
    std::fprintf(stderr, "cursor_image: cannot write %s\n", argv[1]);
    status = 1;
  }
  std::printf("%d %d %d %d\n", cursor->width, cursor->height, cursor->xhot, cursor->yhot);
  XFree(cursor);
  XCloseDisplay(display);
  return status;
}
