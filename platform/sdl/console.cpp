// The starting program's console for the standard streams (see console.h).
#include "platform/sdl/console.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX  // libstdc++ may have said so already
#endif
#include <windows.h>

#include <cstdio>
#endif

namespace platform::sdl {

void UseParentConsole() {
#ifdef _WIN32
  const auto leads_nowhere = [](DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h == nullptr || h == INVALID_HANDLE_VALUE;
  };
  const bool out = leads_nowhere(STD_OUTPUT_HANDLE), err = leads_nowhere(STD_ERROR_HANDLE);
  if (!out && !err) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from Explorer: no console
  if (out && std::freopen("CONOUT$", "w", stdout)) std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (err && std::freopen("CONOUT$", "w", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
#endif
}

}  // namespace platform::sdl
