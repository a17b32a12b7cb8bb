// The browser host: the canvas, the pointer, the timers and the speaker of a web page.
// What it implements and lacks is listed in host.h; the page's side is web/index.html.
#include "platform/web/host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/wav.h"

// ---- the page's side of each host call ----
// The game may run on a thread of its own (a worker) or on the page's: either way each
// call reaches the page as Module.zuzazHost.<name>(...), with copies of what it needs
// from the game's memory (web/index.html and web/game-worker.js carry them).

// Shows the rectangle (x, y, w, h) of the frame at ptr, width pixels a row, 4 bytes a
// pixel in R G B order and a fourth byte that means nothing (the page shows each pixel
// opaque): the page gets a copy of that rectangle only and keeps the whole frame itself.
EM_JS(void, zuzaz_js_present, (const void* ptr, int width, int height, int x, int y, int w, int h), {
  const heap = HEAPU32, base = ptr >> 2, pixels = new Uint32Array(w * h);
  for (let r = 0; r < h; ++r) {
    const from = base + (y + r) * width + x;
    pixels.set(heap.subarray(from, from + w), r * w);
  }
  Module.zuzazHost.present(width, height, x, y, w, h, pixels);
});

// The picture the page shows where the game's first frame goes until it comes (its
// picture of the title, Module.zuzazShown: width, height and R G B A bytes): its size
// as width * 65536 + height, 0 if none; then its pixels, once.
EM_JS(int, zuzaz_js_shown_size, (), {
  const shown = Module.zuzazShown;
  return shown ? shown.width * 65536 + shown.height : 0;
});
EM_JS(void, zuzaz_js_shown_pixels, (void* to), {
  HEAPU8.set(Module.zuzazShown.data, to);
  Module.zuzazShown = null;
});

// One timeout at a time, aimed at the next deadline; a negative delay cancels it.
EM_JS(void, zuzaz_js_schedule, (double delay_ms), {
  if (Module.zuzazTimeout != undefined) clearTimeout(Module.zuzazTimeout);
  Module.zuzazTimeout = undefined;
  if (delay_ms < 0) return;
  Module.zuzazTimeouts = (Module.zuzazTimeouts || 0) + 1;
  Module.zuzazTimeout = setTimeout(
      function() {
        Module.zuzazTimeout = undefined;
        Module._zuzaz_timer();
      },
      delay_ms);
});

// The hand cursor on (1) or off (0); the hand's picture file and hot spot, once.
EM_JS(void, zuzaz_js_cursor, (int hand), { Module.zuzazHost.cursor(hand); });
EM_JS(void, zuzaz_js_hand_picture, (const void* ptr, int size, int hot_x, int hot_y),
      { Module.zuzazHost.handPicture(HEAPU8.slice(ptr, ptr + size), hot_x, hot_y); });

// The next step of the start, in a task of its own (see Page::Step).
EM_JS(void, zuzaz_js_next_step, (), { setTimeout(function() { Module._zuzaz_step(); }); });

// The game has shown its first frame and takes the page's events from now on.
EM_JS(void, zuzaz_js_started, (), { Module.zuzazHost.started(); });

// Starts a cue from the bytes of a checked WAV file, in place of the one playing (the
// page plays it, or keeps it silent until the first press has opened its audio).
EM_JS(void, zuzaz_js_play, (const void* ptr, int size, const char* name),
      { Module.zuzazHost.play(HEAPU8.slice(ptr, ptr + size), UTF8ToString(name)); });

EM_JS(void, zuzaz_js_game_over, (), {
  if (Module.zuzazTimeout != undefined) clearTimeout(Module.zuzazTimeout);
  Module.zuzazTimeout = undefined;
  Module.zuzazHost.over();
});

// Asks for one call of the host's idle work (_zuzaz_idle) when the page next has nothing
// to do and has readied the game's pictures.
EM_JS(void, zuzaz_js_idle, (), { Module.zuzazHost.idle(); });

// The hotspots of the screen in front as the page's buttons: one a line, "x y w h name"
// in window pixels, in reading order.
EM_JS(void, zuzaz_js_hotspots, (const char* list), { Module.zuzazHost.hotspots(UTF8ToString(list)); });

// The button with the keyboard focus, by its place in the list; -1 for none.
EM_JS(void, zuzaz_js_focus, (int index), { Module.zuzazHost.focus(index); });

// What changed, for the live region.
EM_JS(void, zuzaz_js_news, (const char* text), { Module.zuzazHost.news(UTF8ToString(text)); });

// The page was opened with "?test" in its address (the page tells the game).
EM_JS(int, zuzaz_js_test_mode, (), { return Module.zuzazTest ? 1 : 0; });

namespace platform::web {
namespace {

// The browser's monotonic clock in whole milliseconds since the page started the game,
// or, for tests, a virtual one that moves only when told.
class PageClock : public Clock {
 public:
  PageClock() : origin_(emscripten_get_now()) {}
  std::int64_t NowMs() const override {
    if (virtual_) return virtual_->NowMs();
    return static_cast<std::int64_t>(std::floor(emscripten_get_now() - origin_));
  }
  // The virtual clock of a page under test, or null.
  VirtualClock* Virtual() { return virtual_ ? &*virtual_ : nullptr; }
  void MakeVirtual() { virtual_.emplace(); }

 private:
  double origin_;
  std::optional<VirtualClock> virtual_;
};

class Page : public Services {
 public:
  Page(std::unique_ptr<Form> form, std::vector<PageFile> files, std::function<bool()> idle_work,
       std::unique_ptr<Describer> describer)
      : form_(std::move(form)),
        files_(std::move(files)),
        idle_work_(std::move(idle_work)),
        describer_(std::move(describer)) {
    if (describer_) view_ = std::make_unique<AccessibleView>(*form_, *describer_);
    if (zuzaz_js_test_mode()) clock_.MakeVirtual();
    form_->AttachClock(&clock_);
    InstallServices(this);
    const auto hand = form_->CustomCursorImage();
    if (!hand.empty()) {
      zuzaz_js_hand_picture(hand.data(), static_cast<int>(hand.size()), form_->CursorHotX(), form_->CursorHotY());
    }
  }

  // The start runs in steps, each in a task of its own, so that the page stays
  // responsive while the game's code runs for the first time, which is slow (a browser
  // compiles each function when it is first called, quickly and to slow code): the first
  // piece of idle work (the title's picture); the Load handler; the first compose; the
  // first present. The page holds its events until the last step is done.
  void Start() { zuzaz_js_next_step(); }

  bool Started() const { return step_ > 3; }

  void Step() {
    switch (step_++) {
      case 0:
        if (idle_work_ && !idle_work_()) idle_work_ = {};
        break;
      case 1:
        form_->RunLoad();
        break;
      case 2:
        form_->Compose();
        break;
      case 3:
        AfterEvent();
        if (idle_work_) zuzaz_js_idle();
        zuzaz_js_started();
        return;
      default:
        return;
    }
    zuzaz_js_next_step();
  }

  void Idle() {
    if (!form_->Ended() && idle_work_()) zuzaz_js_idle();
  }

  void Pointer(int kind, int x, int y) {
    if (form_->Ended()) return;
    if (kind == 3) {
      Away();
      return;
    }
    pointer_x_ = x;
    pointer_y_ = y;
    pointer_known_ = true;
    switch (kind) {
      case 0:
        form_->PointerMove(x, y);
        break;
      case 1:
        form_->PointerPress(x, y);
        pressed_ = true;
        break;
      default:
        form_->PointerRelease(x, y);
        pressed_ = false;
        break;
    }
    AfterEvent();
  }

  // A finger lifted or a touch was cancelled: the pointer moves onto the bare background
  // of the screen in front, so the screen is as after any move off the hotspots, and a
  // press still held ends there with no click.
  void Away() {
    const auto [x, y] = form_->BarePoint();
    form_->PointerMove(x, y);
    if (pressed_) form_->PointerRelease(x, y);
    pressed_ = false;
    pointer_x_ = x;
    pointer_y_ = y;
    pointer_known_ = true;
    AfterEvent();
  }

  void Key(int code) {
    if (form_->Ended() || code < 0 || code > static_cast<int>(platform::Key::Escape)) return;
    form_->PressKey(static_cast<platform::Key>(code));
    AfterEvent();
  }

  // A screen reader moved the browser's focus to a hotspot's button, or clicked one.
  void FocusHotspot(int index, bool click) {
    if (!view_) return;
    if (click) {
      view_->Click(index);
    } else {
      view_->FocusOn(index);
    }
    AfterEvent();
  }

  // The page's timeout came: fire what is due, or aim again if it came early.
  void TimeoutCame() {
    scheduled_.reset();
    if (form_->Ended()) return;
    const std::int64_t now = clock_.NowMs();
    if (const auto next = form_->NextDeadline(); next && *next <= now) form_->FireDueTimers(now);
    AfterEvent();
  }

  // Tests only: moves the virtual clock on by ms, firing each timer at its deadline.
  void Advance(std::int64_t ms) {
    VirtualClock* clock = clock_.Virtual();
    if (!clock) return;
    clock->Advance(*form_, ms);
    AfterEvent();
  }

  void PlaySound(const std::string& path) override {
    const std::string name = path.substr(path.find_last_of(kPathSeparator) + 1);
    const auto file = std::find_if(files_.begin(), files_.end(), [&](const PageFile& f) { return f.name == name; });
    const WavFile wav = file == files_.end()
                            ? WavFile{{}, "no such file"}
                            : CheckWav(std::vector<std::uint8_t>(file->bytes.begin(), file->bytes.end()));
    if (wav.bytes.empty()) {
      if (reported_.insert(path).second) {
        std::fprintf(stderr, "zuzaz: cannot play %s: %s\n", path.c_str(), wav.problem.c_str());
      }
      return;
    }
    zuzaz_js_play(wav.bytes.data(), static_cast<int>(wav.bytes.size()), name.c_str());
  }

 private:
  // After every event: the end of the game, the picture, the cursor and the next timeout.
  void AfterEvent() {
    if (form_->Ended()) {
      if (!over_) zuzaz_js_game_over();
      over_ = true;
      return;
    }
    if (form_->NeedsCompose() || !presented_) Present();
    if (pointer_known_) {
      const bool hand = form_->CursorAt(pointer_x_, pointer_y_) == MousePointer::Custom;
      if (hand != hand_shown_) zuzaz_js_cursor(hand);
      hand_shown_ = hand;
    }
    if (view_) Describe();
    Schedule();
  }

  // The buttons, the browser's focus among them, and what changed.
  void Describe() {
    const AccessibleView::Changes changes = view_->Update();
    if (changes.buttons) {
      std::string list;
      for (const AccessibleButton& b : view_->Buttons()) {
        list += std::to_string(b.place.x) + " " + std::to_string(b.place.y) + " " + std::to_string(b.place.width) +
                " " + std::to_string(b.place.height) + " " + b.name + "\n";
      }
      zuzaz_js_hotspots(list.c_str());
    }
    if (changes.buttons || changes.focus) zuzaz_js_focus(view_->Focus());
    if (!changes.news.empty()) zuzaz_js_news(changes.news.c_str());
  }

  // Hands the canvas the rectangle the form composed anew (the first time, whatever
  // differs from what the page shows already).
  void Present() {
    const bool first = !presented_;
    const Bitmap& frame = form_->Compose();
    const Rect whole = frame.Bounds();
    const Rect area = first ? FirstArea(frame) : form_->LastComposed().Intersect(whole);
    if (area.Empty() && !first) return;
    presented_ = true;
    zuzaz_js_present(frame.Row(0), whole.width, whole.height, area.x, area.y, area.width, area.height);
  }

  // The part of the first frame that differs from the picture the page shows in its place
  // (none: the page's picture of the title is the game's first frame), or all of it where
  // the page shows none. This spares the page's thread the drawing of a whole frame while
  // the page is still loading.
  static Rect FirstArea(const Bitmap& frame) {
    const Rect whole = frame.Bounds();
    if (zuzaz_js_shown_size() != whole.width * 65536 + whole.height) return whole;
    std::vector<Colour> shown(static_cast<std::size_t>(whole.width) * static_cast<std::size_t>(whole.height));
    zuzaz_js_shown_pixels(shown.data());
    const auto same = [](Colour a, Colour b) { return ((a ^ b) & 0x00FFFFFF) == 0; };  // the fourth byte aside
    int top = -1, bottom = -1, left = whole.width, right = 0;
    for (int y = 0; y < whole.height; ++y) {
      const Colour* row = frame.Row(y);
      const Colour* was = shown.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(whole.width);
      int begin = 0, end = whole.width;
      while (begin < end && same(row[begin], was[begin])) ++begin;
      if (begin == end) continue;
      while (same(row[end - 1], was[end - 1])) --end;
      if (top < 0) top = y;
      bottom = y;
      left = std::min(left, begin);
      right = std::max(right, end);
    }
    return top < 0 ? Rect{} : Rect::FromEdges(left, top, right, bottom + 1);
  }

  void Schedule() {
    if (clock_.Virtual()) return;
    const auto next = form_->NextDeadline();
    if (next == scheduled_) return;
    scheduled_ = next;
    zuzaz_js_schedule(next ? static_cast<double>(std::max<std::int64_t>(*next - clock_.NowMs(), 0)) : -1.0);
  }

  std::unique_ptr<Form> form_;
  std::vector<PageFile> files_;
  std::function<bool()> idle_work_;
  PageClock clock_;
  std::optional<std::int64_t> scheduled_;
  bool pointer_known_ = false, hand_shown_ = false, over_ = false, pressed_ = false, presented_ = false;
  int step_ = 0;  // of the start
  int pointer_x_ = 0, pointer_y_ = 0;
  std::set<std::string> reported_;
  std::unique_ptr<Describer> describer_;
  std::unique_ptr<AccessibleView> view_;  // the page's buttons, made from the describer
};

Page* g_page = nullptr;  // the one game of the page, for the page's events

// The game, once its start is done (the page holds its events until then).
Page* Running() { return g_page && g_page->Started() ? g_page : nullptr; }

}  // namespace

void RunInPage(std::unique_ptr<Form> form, std::vector<PageFile> files, std::function<bool()> idle_work,
               std::unique_ptr<Describer> describer) {
  static std::unique_ptr<Page> page;
  page = std::make_unique<Page>(std::move(form), std::move(files), std::move(idle_work), std::move(describer));
  g_page = page.get();
  page->Start();
}

}  // namespace platform::web

// ---- the host calls the page makes ----
extern "C" {

// kind: 0 move, 1 press, 2 release, x and y in window pixels; 3 a finger gone (x and y unused).
EMSCRIPTEN_KEEPALIVE void zuzaz_pointer(int kind, int x, int y) {
  if (auto* page = platform::web::Running()) page->Pointer(kind, x, y);
}

// code: a platform::Key by its place in the list (0 Tab ... 8 Escape).
EMSCRIPTEN_KEEPALIVE void zuzaz_key(int code) {
  if (auto* page = platform::web::Running()) page->Key(code);
}

// A hotspot's button, by its place in the last list, got the browser's focus or a click.
EMSCRIPTEN_KEEPALIVE void zuzaz_hotspot(int index, int click) {
  if (auto* page = platform::web::Running()) page->FocusHotspot(index, click != 0);
}

EMSCRIPTEN_KEEPALIVE void zuzaz_timer() {
  if (auto* page = platform::web::Running()) page->TimeoutCame();
}

EMSCRIPTEN_KEEPALIVE void zuzaz_step() {
  if (platform::web::g_page) platform::web::g_page->Step();
}

EMSCRIPTEN_KEEPALIVE void zuzaz_idle() {
  if (auto* page = platform::web::Running()) page->Idle();
}

EMSCRIPTEN_KEEPALIVE void zuzaz_test_advance(double ms) {
  if (auto* page = platform::web::Running()) page->Advance(static_cast<std::int64_t>(ms));
}

}  // extern "C"
