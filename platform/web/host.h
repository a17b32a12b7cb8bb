// The browser host: runs a Form in a web page, compiled to WebAssembly.
//
// Implements: the composed window on the page's canvas (id "screen"), each pixel opaque,
// presented only when something changed and only the rectangle that changed; pointer
// moves, presses and releases at window pixels, as the page maps them from the canvas
// (web/index.html scales the game to the screen and maps the pointer back), and a
// finger's lift, which leaves the pointer on bare background with nothing lit; the
// hand cursor (the form's custom cursor picture and hot spot) wherever the form asks for
// it; timers by deadline on the browser's monotonic clock, with one setTimeout aimed at
// the next deadline (a late timer fires once and keeps its rhythm); the two cues through
// WebAudio from the same WAV bytes and the same checks as the desktop (platform/wav.h),
// the cue files carried in the code (PageFile), silent until the page opens the audio in
// the first gesture (browsers allow sound only after one), the audio suspended between
// cues; the end of the form (the red X) replacing the canvas with a line that says the
// game is over.
// Keys (Tab, Shift+Tab, the arrows, Enter, Space, Escape) go to the form's keyboard focus
// (platform/keyboard.h). Given a Describer, the page also serves screen readers: each
// hotspot of the screen in front is a button over its place, named in the game's words,
// the keyboard focus is the browser's focus on those buttons (a screen reader moving it
// or clicking one moves or clicks the focus), and what changed after each event is said
// in a polite live region. The canvas's pixels are the same with or without it.
// Lacks: other keys, other mouse buttons, the wheel, touch gestures beyond a tap,
// the window icon and title bar (the page has its own), mixing of two cues.
//
// For tests only, a page opened with "?test" in its address runs on a virtual clock that
// starts at 0 and moves only when the page calls _zuzaz_test_advance(ms), like the
// headless host; the page keeps a log of the cues it started (Module.zuzazCues).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/accessible.h"
#include "platform/form.h"

namespace platform::web {

// A file the program carries inside its code (a page has no folder of its own): a sound
// the form asks for by a path ending in this name plays these bytes.
struct PageFile {
  std::string_view name;
  std::span<const std::uint8_t> bytes;
};

// Runs the form's Load handler, shows its first frame and hands the form to the page's
// events, in steps that each run in a task of their own (Module.zuzazHost.started says
// when the last is done; events before that are not the form's). The game may run in a
// worker or on the page's own thread: the same calls either way. Returns at once: the
// page's events and timers drive the form from then on, and the form lives until the
// page is closed. A sound not among the files stays silent.
// After the first frame, whenever the page is idle, idle_work does a small piece of work
// that would otherwise hold up an event later (such as decoding a picture before it is
// first shown), until it returns false. The describer, if any, names the hotspots and says
// what changed, for screen readers.
void RunInPage(std::unique_ptr<Form> form, std::vector<PageFile> files, std::function<bool()> idle_work = {},
               std::unique_ptr<Describer> describer = {});

}  // namespace platform::web
