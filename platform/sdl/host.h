// The SDL host: runs a Form in a real window on the desktop.
#pragma once

#include "platform/form.h"

namespace platform::sdl {

// Opens the window, runs the form's Load handler, shows the window centred and runs the
// event loop until the form ends or the window is closed. Returns the exit status: 0, or
// 1 with one line on stderr when no window can be opened.
int RunWindow(Form& form, const char* title);

}  // namespace platform::sdl
