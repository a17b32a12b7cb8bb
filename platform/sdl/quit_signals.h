// The quit signals and a wait of the loop's own (X11's, and Wayland's while it serves
// other descriptors too): SDL turns SIGINT and SIGTERM into a quit event at its next pump,
// and the loop pumps only when something woke it.
#pragma once

namespace platform::sdl {

// Makes SIGINT and SIGTERM, which SDL turns into a quit event at its next pump, also wake
// a wait on the returned descriptor; -1 when SDL handles neither (nothing to add).
int WakeOnQuitSignals();

}  // namespace platform::sdl
