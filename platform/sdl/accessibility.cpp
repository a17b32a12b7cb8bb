// The accessibility host of the window system this build knows (see accessibility.h).
#include "platform/sdl/accessibility.h"

#if ZUZAZ_WINDOWS
#include "platform/sdl/msaa.h"
#endif

namespace platform::sdl {

std::unique_ptr<AccessibilityHost> OpenAccessibility([[maybe_unused]] SDL_Window* window, [[maybe_unused]] int scale,
                                                     [[maybe_unused]] Form& form,
                                                     [[maybe_unused]] std::unique_ptr<Describer> describer) {
#if ZUZAZ_WINDOWS
  if (describer) return OpenMsaa(window, scale, form, std::move(describer));
#endif
  return nullptr;
}

}  // namespace platform::sdl
