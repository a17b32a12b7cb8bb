// Placeholder until the window host lands.
#include "platform/sdl/host.h"

#include <cstdio>

namespace platform::sdl {
int RunWindow(Form&, const char*) {
  std::fprintf(stderr, "zuzaz: no window host yet\n");
  return 1;
}
}  // namespace platform::sdl
