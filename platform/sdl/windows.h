// The window on Windows: what the window system adds there beyond SDL (see
// window_system.h). The program declares itself aware of each monitor's DPI (its
// manifest, windows/zuzaz.manifest), so Windows leaves its window unstretched and tells
// it the monitor's setting, from which the game's scale comes (dpi / 96, halves up). The
// Linux desktop's GDK_SCALE, which Wine passes on with the rest of the environment, is
// none of Windows' business. SDL's window surface (a Windows bitmap) shows the pixels, and
// its hit-test hands a drag to Windows.
#pragma once

#include <memory>

#include "platform/sdl/window_system.h"

namespace platform::sdl {

std::unique_ptr<WindowSystem> OpenWindows(SDL_Window* window);

}  // namespace platform::sdl
