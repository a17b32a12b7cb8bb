// Screen readers on Windows: the window answers WM_GETOBJECT with an IAccessible tree made
// from the accessible view. The window's client holds one pane named after the screen in
// front, which holds one push button per hotspot in reading order, each named as the view
// names it and placed where it shows on the screen. Every move of the keyboard focus is an
// EVENT_OBJECT_FOCUS on its button (a child id kept for the life of the label); a reader's
// default action on a button is Enter on it, and its focus selection a move of the focus,
// both done by the run loop between events. The sentences of what changed become the
// description of the focused object (EVENT_OBJECT_DESCRIPTIONCHANGE) and, where Windows
// has it (not Wine 8), a UI Automation notification.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/accessibility.h"

namespace platform::sdl {

std::unique_ptr<AccessibilityHost> OpenMsaa(SDL_Window* window, int scale, Form& form,
                                            std::unique_ptr<Describer> describer);

}  // namespace platform::sdl
