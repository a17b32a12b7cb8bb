// The window on Windows (see windows.h).
#include "platform/sdl/windows.h"

namespace platform::sdl {

namespace {

// Corrects the scale sources DesktopScale has gathered, dropping GDK_SCALE and adding the
// monitor's DPI when SDL can tell it; the rest is WindowSystem's defaults.
class WindowsDesktop : public WindowSystem {
 public:
  using WindowSystem::WindowSystem;

  void AddScaleSources(ScaleSources& sources) const override {
    sources.gdk_scale = nullptr;
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) sources.monitor_dpi = dpi;
  }
};

}  // namespace

std::unique_ptr<WindowSystem> OpenWindows(SDL_Window* window) { return std::make_unique<WindowsDesktop>(window); }

}  // namespace platform::sdl
