// The screen readers' tree on Linux: one small ATK object class, the toolkit's hooks that
// ATK's bridge calls, and the view's changes told as ATK signals (see atk.h).
#include "platform/sdl/atk.h"

#include <atk-bridge.h>
#include <atk/atk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/bus_probe.h"
#include "platform/sdl/side_wait.h"
#include "platform/sdl/window_system.h"

#if ZUZAZ_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform::sdl {

struct Tree;

namespace {

enum class Kind { kApplication, kFrame, kPanel, kButton };

// What an ATK object stands for; owned by the tree, pointed at by the object.
struct Node {
  Tree* tree = nullptr;
  Kind kind = Kind::kButton;
  const Label* label = nullptr;  // a button's
};

}  // namespace
}  // namespace platform::sdl

extern "C" {
struct ZuzazAccessible {
  AtkObject parent;
  platform::sdl::Node* node;
};
struct ZuzazAccessibleClass {
  AtkObjectClass parent_class;
};
// The window's frame: the same object, as an ATK window (its activate signal).
struct ZuzazFrame {
  ZuzazAccessible parent;
};
struct ZuzazFrameClass {
  ZuzazAccessibleClass parent_class;
};
}

namespace platform::sdl {

struct Tree {
  AccessibleView& view;
  SDL_Window* window;
  int scale, density;
  bool position_known;

  std::vector<std::unique_ptr<Node>> nodes;
  AtkObject* application = nullptr;
  AtkObject* frame = nullptr;
  AtkObject* panel = nullptr;
  std::map<const Label*, AtkObject*> buttons;  // every label seen, for the whole run
  std::vector<AtkObject*> shown;               // the panel's children now, in order
  AtkObject* focused = nullptr;                // the button in the focused state
  AtkObject* reader_focus = nullptr;           // where the reader's focus last went
  bool active = false;

  struct Action {
    bool click;  // else a focus move
    const Label* label;
  };
  std::vector<Action> pending;

  Tree(AccessibleView& v, SDL_Window* w, int s, int d, bool known)
      : view(v), window(w), scale(s), density(d), position_known(known) {}
  ~Tree() {
    for (auto& [label, object] : buttons) g_object_unref(object);
    for (AtkObject* o : {panel, frame, application}) {
      if (o) g_object_unref(o);
    }
  }

  AtkObject* Make(Kind kind, AtkRole role, const std::string& name, AtkObject* parent, const Label* label = nullptr);
  int IndexOf(const Label* label) const;
  void Extents(const Node& node, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) const;
  bool Update();
  void Say(const std::string& news);
};

namespace {

AtkObject* g_root = nullptr;                // the application, for ATK's get_root
std::map<guint, guint> g_listener_signals;  // an event listener's hook id, and its signal

Node& NodeOf(gpointer object);

}  // namespace
}  // namespace platform::sdl

using platform::sdl::Kind;
using platform::sdl::NodeOf;

extern "C" {

static void zuzaz_component_init(AtkComponentIface* iface);
static void zuzaz_action_init(AtkActionIface* iface);
G_DEFINE_TYPE_WITH_CODE(ZuzazAccessible, zuzaz_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, zuzaz_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, zuzaz_action_init))

static void zuzaz_frame_window_init(AtkWindowIface*) {}
G_DEFINE_TYPE_WITH_CODE(ZuzazFrame, zuzaz_frame, zuzaz_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, zuzaz_frame_window_init))

static void zuzaz_accessible_init(ZuzazAccessible* self) { self->node = nullptr; }
static void zuzaz_frame_init(ZuzazFrame*) {}
static void zuzaz_frame_class_init(ZuzazFrameClass*) {}

static gint zuzaz_n_children(AtkObject* object) {
  const platform::sdl::Node& node = NodeOf(object);
  switch (node.kind) {
    case Kind::kApplication:
    case Kind::kFrame:
      return 1;
    case Kind::kPanel:
      return static_cast<gint>(node.tree->shown.size());
    case Kind::kButton:
      break;
  }
  return 0;
}

static AtkObject* zuzaz_ref_child(AtkObject* object, gint i) {
  const platform::sdl::Node& node = NodeOf(object);
  AtkObject* child = nullptr;
  if (i == 0 && node.kind == Kind::kApplication) child = node.tree->frame;
  if (i == 0 && node.kind == Kind::kFrame) child = node.tree->panel;
  if (node.kind == Kind::kPanel && i >= 0 && static_cast<std::size_t>(i) < node.tree->shown.size()) {
    child = node.tree->shown[static_cast<std::size_t>(i)];
  }
  return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

static gint zuzaz_index_in_parent(AtkObject* object) {
  const platform::sdl::Node& node = NodeOf(object);
  switch (node.kind) {
    case Kind::kApplication:
      return -1;
    case Kind::kFrame:
    case Kind::kPanel:
      return 0;
    case Kind::kButton:
      break;
  }
  return node.tree->IndexOf(node.label);
}

static AtkStateSet* zuzaz_ref_state_set(AtkObject* object) {
  AtkStateSet* states = ATK_OBJECT_CLASS(zuzaz_accessible_parent_class)->ref_state_set(object);
  const platform::sdl::Node& node = NodeOf(object);
  if (node.kind == Kind::kApplication) return states;
  if (node.kind == Kind::kButton && node.tree->IndexOf(node.label) < 0) return states;  // not on screen now
  for (AtkStateType s : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING}) {
    atk_state_set_add_state(states, s);
  }
  if (node.kind == Kind::kFrame && node.tree->active) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
  if (node.kind == Kind::kButton) {
    atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    if (object == node.tree->focused) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
  }
  return states;
}

static void zuzaz_accessible_class_init(ZuzazAccessibleClass* klass) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_n_children = zuzaz_n_children;
  atk->ref_child = zuzaz_ref_child;
  atk->get_index_in_parent = zuzaz_index_in_parent;
  atk->ref_state_set = zuzaz_ref_state_set;
}

static void zuzaz_get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                              AtkCoordType coords) {
  const platform::sdl::Node& node = NodeOf(component);
  node.tree->Extents(node, x, y, width, height, coords);
}

// A reader's grab-focus or click waits for the loop (Serve), which runs it on the game's
// own terms; the reader hears the result as events.
static gboolean zuzaz_grab_focus(AtkComponent* component) {
  const platform::sdl::Node& node = NodeOf(component);
  if (node.kind != Kind::kButton || node.tree->IndexOf(node.label) < 0) return FALSE;
  node.tree->pending.push_back({false, node.label});
  return TRUE;
}

static void zuzaz_component_init(AtkComponentIface* iface) {
  iface->get_extents = zuzaz_get_extents;
  iface->grab_focus = zuzaz_grab_focus;
}

static gint zuzaz_n_actions(AtkAction* action) { return NodeOf(action).kind == Kind::kButton ? 1 : 0; }

static gboolean zuzaz_do_action(AtkAction* action, gint i) {
  const platform::sdl::Node& node = NodeOf(action);
  if (i != 0 || node.kind != Kind::kButton || node.tree->IndexOf(node.label) < 0) return FALSE;
  node.tree->pending.push_back({true, node.label});
  return TRUE;
}

static const gchar* zuzaz_action_name(AtkAction* action, gint i) {
  return i == 0 && NodeOf(action).kind == Kind::kButton ? "click" : nullptr;
}

static void zuzaz_action_init(AtkActionIface* iface) {
  iface->get_n_actions = zuzaz_n_actions;
  iface->do_action = zuzaz_do_action;
  iface->get_name = zuzaz_action_name;
}

}  // extern "C"

namespace platform::sdl {
namespace {

Node& NodeOf(gpointer object) { return *reinterpret_cast<ZuzazAccessible*>(object)->node; }

// The toolkit's side of ATK: the root, the toolkit's name, and the event listeners the
// bridge adds. An event type reads "Toolkit:Type:signal" and is hooked to every emission
// of that signal; "window:..." types are left to the bridge's fallback on AtkWindow's
// own signals.
guint AddListener(GSignalEmissionHook listener, const gchar* event_type) {
  gchar** parts = g_strsplit(event_type, ":", 3);
  guint id = 0;
  if (g_strv_length(parts) == 3) {
    const GType type = g_type_from_name(parts[1]);
    const guint signal = type ? g_signal_lookup(parts[2], type) : 0;
    if (signal) {
      id = static_cast<guint>(g_signal_add_emission_hook(signal, 0, listener, g_strdup(event_type), g_free));
      if (id) g_listener_signals[id] = signal;
    }
  }
  g_strfreev(parts);
  return id;
}

void RemoveListener(guint id) {
  const auto found = g_listener_signals.find(id);
  if (found == g_listener_signals.end()) return;
  g_signal_remove_emission_hook(found->second, id);
  g_listener_signals.erase(found);
}

void InstallToolkit() {
  auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = [] { return g_root; };
  util->get_toolkit_name = []() -> const gchar* { return "Zuzaz"; };
  util->get_toolkit_version = []() -> const gchar* { return "1"; };
  util->add_global_event_listener = AddListener;
  util->remove_global_event_listener = RemoveListener;
  // The frame's type, and ATK's window interface with its signals, exist before the
  // bridge asks for them by name.
  g_type_ensure(zuzaz_frame_get_type());
}

}  // namespace

AtkObject* Tree::Make(Kind kind, AtkRole role, const std::string& name, AtkObject* parent, const Label* label) {
  const GType type = kind == Kind::kFrame ? zuzaz_frame_get_type() : zuzaz_accessible_get_type();
  auto* object = ATK_OBJECT(g_object_new(type, nullptr));
  nodes.push_back(std::make_unique<Node>(Node{this, kind, label}));
  reinterpret_cast<ZuzazAccessible*>(object)->node = nodes.back().get();
  atk_object_set_role(object, role);
  atk_object_set_name(object, name.c_str());
  // The first description set sends no change: it is set empty, so that each sentence
  // that follows is a change.
  atk_object_set_description(object, "");
  if (parent) atk_object_set_parent(object, parent);
  return object;
}

int Tree::IndexOf(const Label* label) const {
  const auto& buttons = view.Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].label == label) return static_cast<int>(i);
  }
  return -1;
}

void Tree::Extents(const Node& node, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) const {
  int left = 0, top = 0, w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  w *= density, h *= density;
  if (node.kind == Kind::kButton) {
    const int i = IndexOf(node.label);
    if (i < 0) {
      w = h = 0;
    } else {
      const Rect& place = view.Buttons()[static_cast<std::size_t>(i)].place;
      left = place.x * scale, top = place.y * scale, w = place.width * scale, h = place.height * scale;
    }
  }
  if (coords == ATK_XY_SCREEN && position_known) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    left += wx * density, top += wy * density;
  }
  if (x) *x = left;
  if (y) *y = top;
  if (width) *width = w;
  if (height) *height = h;
}

// The view looked at again, and what changed told: the screen's name, the buttons that
// came and went (each label's object kept), the window's activation, the focus, and the
// news. True when anything was told.
bool Tree::Update() {
  const AccessibleView::Changes changes = view.Update();
  bool told = changes.screen || changes.buttons || !changes.news.empty();
  if (changes.screen) atk_object_set_name(panel, view.ScreenName().c_str());
  if (changes.buttons) {
    std::vector<AtkObject*> now;
    for (const AccessibleButton& b : view.Buttons()) {
      AtkObject*& object = buttons[b.label];
      if (!object) object = Make(Kind::kButton, ATK_ROLE_PUSH_BUTTON, b.name, panel, b.label);
      if (b.name != atk_object_get_name(object)) atk_object_set_name(object, b.name.c_str());
      now.push_back(object);
    }
    const std::vector<AtkObject*> was = std::exchange(shown, now);
    for (std::size_t i = was.size(); i-- > 0;) {
      if (std::find(now.begin(), now.end(), was[i]) == now.end()) {
        g_signal_emit_by_name(panel, "children-changed::remove", static_cast<guint>(i), was[i]);
      }
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (std::find(was.begin(), was.end(), now[i]) == was.end()) {
        g_signal_emit_by_name(panel, "children-changed::add", static_cast<guint>(i), now[i]);
      }
    }
  }

  const bool active_now = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
  const bool activated = active_now && !active;
  if (active_now != active) {
    told = true;
    active = active_now;
    atk_object_notify_state_change(frame, ATK_STATE_ACTIVE, active);
    g_signal_emit_by_name(frame, active ? "activate" : "deactivate");
    if (active) reader_focus = frame;
  }

  AtkObject* focus_now = view.Focus() >= 0 ? shown[static_cast<std::size_t>(view.Focus())] : nullptr;
  if (focus_now != focused || (activated && focus_now)) {
    told = true;
    AtkObject* was = std::exchange(focused, focus_now);
    if (was && was != focus_now) atk_object_notify_state_change(was, ATK_STATE_FOCUSED, FALSE);
    if (focus_now) {
      atk_object_notify_state_change(focus_now, ATK_STATE_FOCUSED, TRUE);
      reader_focus = focus_now;
    }
  }
  if (!changes.news.empty()) Say(changes.news);
  return told;
}

// The sentence is the description only for the moment of its change event: emptied at
// once, it is never read again as part of the button when the reader comes back to it,
// and the same sentence said again is a change again.
void Tree::Say(const std::string& news) {
  AtkObject* target = reader_focus ? reader_focus : frame;
  atk_object_set_description(target, news.c_str());
  atk_object_set_description(target, "");
}

namespace {

// The accessibility bus that the X server's root window names, which the bridge takes
// before the session bus's where the window is on X11 alone; empty where there is none.
std::string X11BusAddress([[maybe_unused]] SDL_Window* window, [[maybe_unused]] WindowSystem& system) {
  std::string address;
#if ZUZAZ_X11
  if (!std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return address;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return address;
  Display* display = info.info.x11.display;
  const Atom name = XInternAtom(display, "AT_SPI_BUS", True);
  Atom type = None;
  int format = 0;
  unsigned long length = 0, left = 0;
  unsigned char* data = nullptr;
  if (name != None && XGetWindowProperty(display, DefaultRootWindow(display), name, 0, 1024, False, XA_STRING, &type,
                                         &format, &length, &left, &data) == Success) {
    if (data && type == XA_STRING && format == 8) address.assign(reinterpret_cast<const char*>(data), length);
    if (data) XFree(data);
  }
  system.Asked();  // events may have come in with the replies
#endif
  return address;
}

// The host: the view, and the tree once the bridge has started; the probe's verdict and
// then GLib's sources served from the window system's wait.
class AtkHost : public AccessibilityHost, public SideWait {
 public:
  AtkHost(SDL_Window* window, WindowSystem& system, int scale, Form& form, std::unique_ptr<Describer> describer)
      : window_(window), system_(system), scale_(scale), describer_(std::move(describer)), view_(form, *describer_) {}
  ~AtkHost() override {
    system_.AlsoWaitOn(nullptr);
    if (!tree_) return;
    atk_bridge_adaptor_cleanup();
    g_root = nullptr;
    tree_.reset();
    g_main_context_release(g_main_context_default());
  }
  AtkHost(const AtkHost&) = delete;
  AtkHost& operator=(const AtkHost&) = delete;

  // Asks whether the bus answers, joined into the window system's wait; false when no
  // thread can ask.
  bool Open() {
    probe_ = BusProbe::Start(X11BusAddress(window_, system_));
    if (!probe_) return false;
    system_.AlsoWaitOn(this);
    return true;
  }

  bool Act() override {
    if (!tree_ || tree_->pending.empty()) return false;
    for (const Tree::Action& a : std::exchange(tree_->pending, {})) {
      const int i = tree_->IndexOf(a.label);
      if (a.click) {
        view_.Click(i);
      } else {
        view_.FocusOn(i);
      }
    }
    looked_ = false;
    return true;
  }

  void Update() override {
    if (tree_ && tree_->Update()) looked_ = false;
  }

  void Prepare(std::vector<pollfd>& fds, std::int64_t& timeout_us) override {
    if (probe_) {
      fds.push_back({probe_->Descriptor(), POLLIN, 0});
      return;
    }
    if (!tree_) return;
    const gint64 now_us = g_get_monotonic_time();
    looking_ = !looked_ || (due_us_ >= 0 && now_us >= due_us_);
    if (looking_) Look(now_us);
    for (const GPollFD& p : polled_) fds.push_back({p.fd, static_cast<short>(p.events), 0});
    if (due_us_ >= 0) {
      const std::int64_t left_us = std::max<std::int64_t>(due_us_ - now_us, 0);
      if (timeout_us < 0 || left_us < timeout_us) timeout_us = left_us;
    }
  }

  void Dispatch(const pollfd* fds) override {
    if (probe_) {
      if (fds[0].revents) Decide();
      return;
    }
    if (!tree_) return;
    bool woke = due_us_ >= 0 && g_get_monotonic_time() >= due_us_;
    for (std::size_t i = 0; i < polled_.size(); ++i) {
      polled_[i].revents = static_cast<gushort>(fds[i].revents);
      woke = woke || fds[i].revents != 0;
    }
    if (!woke) return;  // nothing for GLib: its last look still holds
    looked_ = false;
    // Waited on an earlier look: the next wait looks again, and finds the same at once.
    if (!looking_) return;
    GMainContext* context = g_main_context_default();
    if (g_main_context_check(context, priority_, polled_.data(), static_cast<gint>(polled_.size()))) {
      g_main_context_dispatch(context);
    }
  }

 private:
  // The probe's verdict is in: the bridge starts on a bus that answered; otherwise the
  // game goes on as without screen readers, and the wait is the window system's alone.
  void Decide() {
    const BusProbe::Verdict verdict = probe_->Take();
    if (verdict == BusProbe::Verdict::kPending) return;
    probe_.reset();
    if (verdict == BusProbe::Verdict::kSilent) {
      std::fputs("zuzaz: the accessibility bus does not answer: screen readers cannot read the window\n", stderr);
    }
    if (verdict != BusProbe::Verdict::kAnswers || !Start()) system_.AlsoWaitOn(nullptr);
  }

  // GLib's look before a wait: its sources prepared, and what they wait on and until when.
  void Look(gint64 now_us) {
    GMainContext* context = g_main_context_default();
    const bool ready = g_main_context_prepare(context, &priority_);
    gint timeout_ms = -1;
    polled_.resize(std::max<std::size_t>(polled_.size(), 8));
    gint n = 0;
    while ((n = g_main_context_query(context, priority_, &timeout_ms, polled_.data(),
                                     static_cast<gint>(polled_.size()))) > static_cast<gint>(polled_.size())) {
      polled_.resize(static_cast<std::size_t>(n));
    }
    polled_.resize(static_cast<std::size_t>(n));
    if (ready) timeout_ms = 0;
    due_us_ = timeout_ms >= 0 ? now_us + timeout_ms * gint64{1000} : -1;
    looked_ = true;
  }

  // Starts the bridge; false when it does not start.
  bool Start() {
    if (!g_main_context_acquire(g_main_context_default())) return false;
    InstallToolkit();
    auto tree = std::make_unique<Tree>(view_, window_, scale_, system_.PixelsPerPoint(), system_.MovesWindow());
    tree->application = tree->Make(Kind::kApplication, ATK_ROLE_APPLICATION, "Zuzaz", nullptr);
    tree->frame = tree->Make(Kind::kFrame, ATK_ROLE_FRAME, "Zuzaz", tree->application);
    tree->panel = tree->Make(Kind::kPanel, ATK_ROLE_PANEL, "", tree->frame);
    g_root = tree->application;
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
      g_root = nullptr;
      g_main_context_release(g_main_context_default());
      return false;
    }
    tree_ = std::move(tree);
    tree_->Update();
    return true;
  }

  SDL_Window* window_;
  WindowSystem& system_;
  int scale_;
  std::unique_ptr<Describer> describer_;
  AccessibleView view_;
  std::unique_ptr<BusProbe> probe_;  // until its verdict is in
  std::unique_ptr<Tree> tree_;       // null until the bridge has started
  // GLib's sources change only when GLib or ATK runs: between those times the look's
  // descriptors and deadline hold, and a wait for the game's timers alone (the title's
  // clock) skips GLib's prepare and check, which cost more than the rest of such a tick.
  std::vector<GPollFD> polled_;
  gint priority_ = 0;
  gint64 due_us_ = -1;    // when GLib wants to run again (-1: only when a descriptor wakes it)
  bool looked_ = false;   // polled_, priority_ and due_us_ hold
  bool looking_ = false;  // this wait's look is fresh: GLib's check may follow it
};

}  // namespace

std::unique_ptr<AccessibilityHost> OpenAtk(SDL_Window* window, WindowSystem& system, int scale, Form& form,
                                           std::unique_ptr<Describer> describer) {
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off && std::strcmp(off, "1") == 0) return nullptr;
  // Only where the loop's own wait can serve the bridge's sources.
  if (!system.AlsoWaitOn(nullptr)) return nullptr;
  auto host = std::make_unique<AtkHost>(window, system, scale, form, std::move(describer));
  if (!host->Open()) return nullptr;
  return host;
}

}  // namespace platform::sdl
