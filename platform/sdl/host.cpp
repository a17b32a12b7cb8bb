// The SDL host's run: start-up, the first frame, and the event loop with its timers.
// What it implements and lacks is listed in host.h.
#include "platform/sdl/host.h"

#include <SDL.h>

#include "platform/sdl/accessibility.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/icon.h"
#include "platform/sdl/startup.h"
#include "platform/sdl/trace.h"

namespace platform::sdl {

namespace {

// Holds SDL's video for the run; lets it go when start-up fails (see the end of RunOpened).
struct VideoSession {
  bool quit = true;
  ~VideoSession() {
    if (quit) SDL_Quit();
  }
};

// Opens the window for a form and runs it until the form ends.
int RunOpened(Form& form, const char* title, VideoSession& session, const DescriberOf& describe,
              const std::function<void()>& first_frame_shown) {
  OpenedWindow opened;
  if (!OpenWindow(form, title, opened)) return 1;
  Speaker speaker;
  MonotonicClock clock;
  TimingTrace trace(clock);
  WindowSystem& system = *opened.system;
  GameWindow window(form, opened.window, system, std::move(opened.surface), opened.scale, trace);
  ShowIcon(opened.window, system, form);

  form.AttachClock(&clock);
  InstallServices(&speaker);
  if (trace.On()) {
    form.OnTimerFired = [&trace](const platform::Timer& t, std::int64_t deadline, std::int64_t) {
      trace.Timer(t, deadline);
    };
  }
  struct Detach {
    Form& form;
    ~Detach() {
      InstallServices(nullptr);
      form.AttachClock(nullptr);
      form.OnTimerFired = nullptr;
    }
  } detach{form};

  form.RunLoad();
  if (form.Ended()) return 0;
  window.Reveal();
  ReportFirstFrame();
  if (first_frame_shown) first_frame_shown();
  // Sound is readied once the window shows, so that it never delays the first frame.
  speaker.Start();
  // Screen readers are told of the window once it shows, so that they never delay the
  // first frame.
  const auto readers =
      describe ? OpenAccessibility(opened.window, system, opened.scale, form, describe(form)) : nullptr;

  SDL_Event e;
  while (!form.Ended() && !system.Lost()) {
    bool seen = false;  // an event came, or a tick changed the picture: the view may have changed
    if (system.NextEvent(form, clock, e)) {
      seen = true;
      const bool lost = window.Handle(e);
      if (form.Ended()) break;
      window.UpdateCursor();
      if (lost || form.NeedsCompose()) window.Present(lost);
    }
    const auto next = form.NextDeadline();
    if (next && *next <= form.Now()) {
      form.FireDueTimers(form.Now());
      if (form.Ended()) break;
      window.UpdateCursor();  // a tick may enable or hide what lies under the pointer
      seen = seen || form.NeedsCompose();
      if (form.NeedsCompose()) window.Present(false);
    }
    if (!readers) continue;
    if (readers->Act()) {
      seen = true;
      if (form.Ended()) break;
      window.UpdateCursor();
      if (form.NeedsCompose()) window.Present(false);
    }
    if (seen) readers->Update();
  }
  // The program ends here, and the window goes with its X connection. Destroying it first
  // would race SDL's wake-up message, sent on a second connection while the last event was
  // taken, against the destruction; when the message loses, Xlib's error handler ends the
  // process with status 1 as SDL closes that connection.
  window.Abandon();
  session.quit = false;
  return 0;
}

}  // namespace

int RunWindow(Form& form, const char* title) {
  if (!StartVideo()) return 1;
  VideoSession session;
  return RunOpened(form, title, session, {}, {});
}

int RunWindow(const std::function<std::unique_ptr<Form>()>& make_form, const char* title, const DescriberOf& describe,
              const std::function<void()>& first_frame_shown) {
  if (!StartVideo()) return 1;
  VideoSession session;
  std::unique_ptr<Form> form = make_form();
  if (!form) return 1;
  return RunOpened(*form, title, session, describe, first_frame_shown);
}

}  // namespace platform::sdl
