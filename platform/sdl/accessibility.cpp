// The accessibility host of the window system this build knows (see accessibility.h).
#include "platform/sdl/accessibility.h"

#if ZUZAZ_WINDOWS
#include "platform/sdl/msaa.h"
#endif
#if ZUZAZ_ATK
#include "platform/sdl/atk.h"
#endif

namespace platform::sdl {

// The build picks one branch, Windows before ATK when both are set; each uses different
// parameters, and a build with neither uses only the describer, hence the maybe_unused marks.
std::unique_ptr<AccessibilityHost> OpenAccessibility([[maybe_unused]] SDL_Window* window,
                                                     [[maybe_unused]] WindowSystem& system, [[maybe_unused]] int scale,
                                                     [[maybe_unused]] Form& form,
                                                     [[maybe_unused]] std::unique_ptr<Describer> describer) {
  // Checked before the hand-over because AtkHost dereferences the describer while it is being
  // constructed.
  if (!describer) return nullptr;
#if ZUZAZ_WINDOWS
  return OpenMsaa(window, scale, form, std::move(describer));
#elif ZUZAZ_ATK
  // Can still be null at run time, for instance with NO_AT_BRIDGE=1.
  return OpenAtk(window, system, scale, form, std::move(describer));
#else
  return nullptr;
#endif
}

}  // namespace platform::sdl
