// The window's IAccessible tree for Windows' screen readers (see msaa.h).
#include "platform/sdl/msaa.h"

// clang-format off
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on
#include <SDL_syswm.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::sdl {

namespace {

// MinGW's import library leaves IID_IAccessible out; it is the same on every Windows.
constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The client's children: the pane alone, child id 1; the buttons' ids come after it.
constexpr long kPaneId = 1;

// UI Automation's notification, which Windows 10 (1709) and later have, looked up at run time.
using RaiseNotification = HRESULT(WINAPI*)(IUnknown* provider, int kind, int processing, BSTR text, BSTR activity);
using HostProvider = HRESULT(WINAPI*)(HWND hwnd, IUnknown** provider);
// UiaRaiseNotificationEvent takes these as two separate arguments, the kind of notification and
// how readers treat it; they are equal here but belong to different enumerations.
constexpr int kNotificationActionCompleted = 2;
constexpr int kProcessingAll = 2;

// A reference to a COM object, released when it goes.
template <class T>
class Ref {
 public:
  Ref() = default;
  // No AddRef here: the count the object already carries becomes this Ref's, which is how
  // Node::Make hands over a node born with refs_ at 1.
  explicit Ref(T* p) : p_(p) {}  // takes over a reference
  Ref(const Ref& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  // The argument is already a copy with its own reference; after the swap it carries the old
  // pointer, which is released as it goes. Assigning a Ref to itself therefore never drops the
  // count to zero midway.
  Ref& operator=(Ref other) {
    std::swap(p_, other.p_);
    return *this;
  }
  ~Ref() {
    if (p_) p_->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // A new reference for a caller.
  T* Share() const {
    if (p_) p_->AddRef();
    return p_;
  }

 private:
  T* p_ = nullptr;
};

// Converts in two passes: the first call only counts UTF-16 units, the second fills a string of
// that length. "é" is two bytes in UTF-8 and gives n = 1. Empty text gives an empty BSTR, a failed
// allocation null. The string belongs to whoever receives it, a reader through an out parameter or
// Say, which frees it.
BSTR Bstr(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  BSTR s = SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (s && n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), s, n);
  return s;
}

class Node;

// What the nodes share with the host: the window, the view, the ids, what readers asked.
// The nodes hold it, so that one a reader keeps after the window went answers "gone".
struct Tree {
  // The tree and its nodes hold each other, the nodes through a shared_ptr and the tree through
  // the nodes map, so neither would ever go by itself. ~MsaaHost breaks the ring by clearing the
  // map.
  HWND hwnd = nullptr;
  DWORD thread = 0;
  // Window pixels per game pixel; the view's places are in game pixels and the readers'
  // coordinates in screen pixels.
  int scale = 1;
  std::string title;
  AccessibleView* view = nullptr;   // null once the window is gone
  std::map<Label*, long> ids;       // a child id per label, kept for the label's life
  std::map<long, Ref<Node>> nodes;  // the client, the pane and each button's node by id
  std::string news;                 // the last sentences, the description of news_holder
  // -1 matches no node, so nothing has a description until the first Say.
  long news_holder = -1;
  std::vector<std::pair<Label*, bool>> asked;  // a reader's clicks (true) and focus moves
  Uint32 wake_event = 0;
  std::weak_ptr<Tree> self;  // for the nodes made later

  // Checked before the view is touched. A call on any thread but the window's also counts as gone,
  // since the view, the maps and the plain reference counts have no lock.
  bool Alive() const { return view != nullptr && GetCurrentThreadId() == thread; }
  // The view's index of the button with child id, else -1.
  int IndexOf(long id) const {
    if (!view) return -1;
    const auto& buttons = view->Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const auto found = ids.find(buttons[i].label);
      if (found != ids.end() && found->second == id) return static_cast<int>(i);
    }
    return -1;
  }
  long IdOf(Label* label) {
    // The size is read before the insertion, so the first label gets 0 + 1 + 1 = 2, the next 3. A
    // label already present keeps its id, as emplace then changes nothing. Entries must not be
    // erased one by one: the size would shrink and an id in use could be given out again.
    const auto [at, added] = ids.emplace(label, static_cast<long>(ids.size()) + kPaneId + 1);
    return at->second;
  }
  bool WindowFocused() const { return GetFocus() == hwnd; }
  // -1 when the view is gone, when no button has the focus, or when the window itself lacks the
  // keyboard focus, even if the form still remembers a focused button.
  long FocusedId() {
    const int focus = view ? view->Focus() : -1;
    return focus >= 0 && WindowFocused() ? IdOf(view->Buttons()[static_cast<std::size_t>(focus)].label) : -1;
  }
  Node* NodeOf(long id);
  // Queues the request and returns, so nothing is clicked in the middle of a reader's call. It
  // stores the label, not the index, because the buttons may change before Act runs; an id the
  // view no longer lists is dropped.
  void Ask(long id, bool click) {
    const int index = IndexOf(id);
    if (index < 0) return;
    asked.emplace_back(view->Buttons()[static_cast<std::size_t>(index)].label, click);
    SDL_Event e{};
    e.type = wake_event;
    SDL_PushEvent(&e);  // the loop wakes and does it (AccessibilityHost::Act)
  }
  RECT ClientOnScreen() const {
    RECT r{};
    GetClientRect(hwnd, &r);
    // The rectangle is passed as its two corner points, hence the count of 2; a null target window
    // means screen coordinates.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

// One object of the tree: the client (id 0), the pane (kPaneId) or a button (its id).
class Node : public IAccessible {
 public:
  // The node is put into its own self_, so its life depends on refs_ alone and not on the caller's
  // scope. The returned Ref owns the initial count of 1.
  static Ref<Node> Make(const std::shared_ptr<Tree>& tree, long id) {
    auto node = std::make_unique<Node>(tree, id);
    Node* p = node.get();
    p->self_ = std::move(node);
    return Ref<Node>(p);
  }
  Node(std::shared_ptr<Tree> tree, long id) : tree_(std::move(tree)), id_(id) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kIidAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // A plain counter is enough because the objects live in the window thread's apartment, where COM
  // delivers readers' calls on that one thread.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is copied first, because at zero self_ moves into a local whose end destroys this
    // node; after that block no member may be read.
    const ULONG left = --refs_;
    if (left == 0) {
      auto gone = std::move(self_);  // the last reference: the node goes
    }
    return left;
  }

  // IDispatch: none; readers use the IAccessible methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    if (n) *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!tree_->Alive()) return RPC_E_DISCONNECTED;
    // The client's parent is the system's own object for the window, the pane's is the client and
    // a button's is the pane. NodeOf only lends its pointer, so the reader's reference is added
    // separately.
    if (id_ == 0)
      return AccessibleObjectFromWindow(tree_->hwnd, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(parent));
    *parent = tree_->NodeOf(id_ == kPaneId ? 0 : kPaneId);
    (*parent)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    if (!tree_->Alive()) return RPC_E_DISCONNECTED;
    *count = id_ == 0 ? 1 : id_ == kPaneId ? static_cast<long>(tree_->view->Buttons().size()) : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!tree_->Alive()) return RPC_E_DISCONNECTED;
    Node* node = Child(child);
    if (!node) return E_INVALIDARG;
    // CHILDID_SELF names this node, which is not a child of itself: the answer is S_FALSE with a
    // null pointer.
    if (node == this) return S_FALSE;
    *out = node;
    node->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // The index needs no check for -1: Child lets a button through only while the view lists its
    // label, and nothing updates the view between that and the answer.
    return Ask(child, name, [](Node& n, BSTR* out) {
      const Tree& t = *n.tree_;
      if (n.id_ == 0) return *out = Bstr(t.title), S_OK;
      if (n.id_ == kPaneId) return *out = Bstr(t.view->ScreenName()), S_OK;
      *out = Bstr(t.view->Buttons()[static_cast<std::size_t>(t.IndexOf(n.id_))].name);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Ask(child, value, [](Node&, BSTR* out) { return *out = nullptr, S_FALSE; });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return Ask(child, text, [](Node& n, BSTR* out) {
      // Only the object that Say last named has a description; all others answer S_FALSE with a
      // null string.
      if (n.tree_->news_holder != n.id_ || n.tree_->news.empty()) return *out = nullptr, S_FALSE;
      return *out = Bstr(n.tree_->news), S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return Ask(child, role, [](Node& n, VARIANT* out) {
      out->vt = VT_I4;
      out->lVal = n.id_ == 0 ? ROLE_SYSTEM_CLIENT : n.id_ == kPaneId ? ROLE_SYSTEM_PANE : ROLE_SYSTEM_PUSHBUTTON;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return Ask(child, state, [](Node& n, VARIANT* out) {
      Tree& t = *n.tree_;
      out->vt = VT_I4;
      out->lVal = 0;
      if (n.id_ == 0) {
        // The client reports the focus only while no button has it, so at most one object in the
        // tree is focused at a time.
        out->lVal = STATE_SYSTEM_FOCUSABLE | (t.WindowFocused() && t.FocusedId() < 0 ? STATE_SYSTEM_FOCUSED : 0);
      } else if (n.id_ != kPaneId) {
        out->lVal = STATE_SYSTEM_FOCUSABLE | (t.FocusedId() == n.id_ ? STATE_SYSTEM_FOCUSED : 0);
      }
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
    if (help) *help = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* keys) override {
    if (keys) *keys = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!tree_->Alive()) return RPC_E_DISCONNECTED;
    const long focused = tree_->FocusedId();
    // The client and the pane hand out the focused button as an object, while that button answers
    // CHILDID_SELF. The client also answers CHILDID_SELF when the window has the focus but no
    // button does. In every other case the variant stays empty, still with S_OK.
    if (focused >= 0 && (id_ == 0 || id_ == kPaneId)) {
      focus->vt = VT_DISPATCH;
      focus->pdispVal = tree_->NodeOf(focused);
      focus->pdispVal->AddRef();
    } else if ((id_ == 0 && tree_->WindowFocused()) || (focused >= 0 && focused == id_)) {
      focus->vt = VT_I4;
      focus->lVal = CHILDID_SELF;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    return tree_->Alive() ? S_OK : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Ask(child, action, [](Node& n, BSTR* out) {
      if (n.id_ == 0 || n.id_ == kPaneId) return *out = nullptr, S_FALSE;
      return *out = SysAllocString(L"Press"), S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    int unused = 0;
    return Ask(child, &unused, [flags](Node& n, int*) {
      if (n.id_ == 0 || n.id_ == kPaneId) return E_INVALIDARG;
      // Only the focus flag has an effect; a button accepts other flags without doing anything.
      // S_OK means the move is queued, not done.
      if (flags & SELFLAG_TAKEFOCUS) n.tree_->Ask(n.id_, false);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    RECT r{};
    // Buttons are scaled from the client's corner: with the client's left at 100, a scale of 2 and
    // a button from x = 30 to 50, left is 160 and width 40. If Ask fails, r stays zero and so do
    // all four results.
    const HRESULT hr = Ask(child, &r, [](Node& n, RECT* out) {
      const Tree& t = *n.tree_;
      const RECT client = t.ClientOnScreen();
      *out = client;
      if (n.id_ != 0 && n.id_ != kPaneId) {
        const Rect& p = t.view->Buttons()[static_cast<std::size_t>(t.IndexOf(n.id_))].place;
        *out = {client.left + p.x * t.scale, client.top + p.y * t.scale, client.left + p.Right() * t.scale,
                client.top + p.Bottom() * t.scale};
      }
      return S_OK;
    });
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    if (!tree_->Alive()) return RPC_E_DISCONNECTED;
    Node* from = Child(start);
    if (!from) return E_INVALIDARG;
    const long count = static_cast<long>(tree_->view->Buttons().size());
    int to = -1;  // the index of the button it leads to
    // Moves follow the view's order, in which down and right both mean the next button. The range
    // check below catches the ends: previous from button 0 gives -1, and the last child of an
    // empty pane is 0 - 1 = -1, both S_FALSE with an empty variant.
    if (from->id_ == kPaneId && direction == NAVDIR_FIRSTCHILD) to = 0;
    if (from->id_ == kPaneId && direction == NAVDIR_LASTCHILD) to = static_cast<int>(count) - 1;
    if (from->id_ > kPaneId) {
      const int at = tree_->IndexOf(from->id_);
      if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT) to = at + 1;
      if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT) to = at - 1;
    }
    if (to < 0 || to >= count) return S_FALSE;
    end->vt = VT_DISPATCH;
    end->pdispVal = tree_->NodeOf(tree_->IdOf(tree_->view->Buttons()[static_cast<std::size_t>(to)].label));
    end->pdispVal->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    VariantInit(hit);
    if (!tree_->Alive()) return RPC_E_DISCONNECTED;
    const RECT client = tree_->ClientOnScreen();
    if (x < client.left || y < client.top || x >= client.right || y >= client.bottom) return S_FALSE;
    // Undoes the scaling, rounding down: with the client's left at 100 and a scale of 2, x = 151
    // gives 51 / 2 = 25. The test above has already ruled out negative differences, which would
    // round towards zero instead.
    const int gx = (x - client.left) / tree_->scale, gy = (y - client.top) / tree_->scale;
    long found = id_ == 0 ? kPaneId : CHILDID_SELF;
    if (id_ == 0 || id_ == kPaneId) {
      // Right and bottom edges are outside, so buttons that touch never both match; where places
      // overlap, the first in the view's order wins. With no match the client answers with the
      // pane, and the pane with itself.
      for (const AccessibleButton& b : tree_->view->Buttons()) {
        if (gx >= b.place.x && gy >= b.place.y && gx < b.place.Right() && gy < b.place.Bottom()) {
          found = tree_->IdOf(b.label);
          break;
        }
      }
    } else if (tree_->IndexOf(id_) < 0) {
      return S_FALSE;
    }
    if (found == CHILDID_SELF) {
      hit->vt = VT_I4;
      hit->lVal = CHILDID_SELF;
    } else {
      hit->vt = VT_DISPATCH;
      hit->pdispVal = tree_->NodeOf(found);
      hit->pdispVal->AddRef();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    int unused = 0;
    return Ask(child, &unused, [](Node& n, int*) {
      if (n.id_ == 0 || n.id_ == kPaneId) return DISP_E_MEMBERNOTFOUND;
      // Returns before the click has happened; the run loop performs it in Act.
      n.tree_->Ask(n.id_, true);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // The node a reader means: this one for CHILDID_SELF, else a child of the client's (the
  // pane or a button, by id, as events name them) or of the pane's (by place, from 1).
  Node* Child(const VARIANT& child) {
    // The same number means different things by node: on the client, 3 is the button whose id is
    // 3, wherever it stands; on the pane, 3 is the third button, index 2. Events name objects by
    // id against the client, so the client must resolve ids. Callers check Alive first, as the
    // pane's branch uses the view directly.
    if (child.vt != VT_I4) return nullptr;
    const long c = child.lVal;
    if (c == CHILDID_SELF) return id_ == 0 || id_ == kPaneId || tree_->IndexOf(id_) >= 0 ? this : nullptr;
    if (id_ == 0) {
      if (c == kPaneId) return tree_->NodeOf(kPaneId);
      return tree_->IndexOf(c) >= 0 ? tree_->NodeOf(c) : nullptr;
    }
    if (id_ == kPaneId) {
      const auto& buttons = tree_->view->Buttons();
      if (c < 1 || c > static_cast<long>(buttons.size())) return nullptr;
      return tree_->NodeOf(tree_->IdOf(buttons[static_cast<std::size_t>(c - 1)].label));
    }
    return nullptr;
  }
  // Answers a question about the node child names, with out cleared first.
  template <class T, class F>
  HRESULT Ask(const VARIANT& child, T* out, F answer) {
    if (!out) return E_POINTER;
    *out = T{};
    if (!tree_->Alive()) return RPC_E_DISCONNECTED;
    Node* node = Child(child);
    return node ? answer(*node, out) : E_INVALIDARG;
  }

  std::shared_ptr<Tree> tree_;
  long id_;
  ULONG refs_ = 1;
  std::unique_ptr<Node> self_;  // the node owns itself while readers hold it
};

// Creates a node on first demand and keeps it, so a reader asking twice meets the same object. The
// pointer is lent: the map holds the reference, and whoever passes it on must AddRef. self must
// still be set, which holds while the view does.
Node* Tree::NodeOf(long id) {
  Ref<Node>& node = nodes[id];
  if (!node) node = Node::Make(self.lock(), id);
  return node.get();
}

// SDL's own window procedure, which gets every message not answered here and is put back when the
// host goes.
WNDPROC g_sdl_procedure = nullptr;
class MsaaHost;
MsaaHost* g_host = nullptr;  // the one window's host, for its window procedure

class MsaaHost : public AccessibilityHost {
 public:
  MsaaHost(HWND hwnd, SDL_Window* window, int scale, Form& form, std::unique_ptr<Describer> describer, bool com_started)
      : describer_(std::move(describer)),
        view_(form, *describer_),
        tree_(std::make_shared<Tree>()),
        com_started_(com_started) {
    // Has to be set before any node is made, since NodeOf takes the nodes' shared pointer to the
    // tree from it.
    tree_->self = tree_;
    tree_->hwnd = hwnd;
    tree_->thread = GetCurrentThreadId();
    tree_->scale = scale;
    tree_->title = SDL_GetWindowTitle(window);
    tree_->view = &view_;
    tree_->wake_event = SDL_RegisterEvents(1);
    // Fills the view before the window procedure is replaced, so the first reader to ask already
    // finds the buttons.
    view_.Update();
    // Either lookup may give null on a Windows without these functions; Say then sends only the
    // description event.
    if (HMODULE uia = LoadLibraryW(L"uiautomationcore.dll")) {
      uia_ = uia;
      raise_ = reinterpret_cast<RaiseNotification>(
          reinterpret_cast<void*>(GetProcAddress(uia, "UiaRaiseNotificationEvent")));
      host_provider_ =
          reinterpret_cast<HostProvider>(reinterpret_cast<void*>(GetProcAddress(uia, "UiaHostProviderFromHwnd")));
    }
    g_host = this;
    g_sdl_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MsaaHost::Procedure)));
  }
  ~MsaaHost() override {
    // The order matters. First no new message can reach this host, then the null view makes every
    // node answer "disconnected", then COM cuts off outside callers. Clearing the map drops the
    // tree's references, and COM is shut down only after its objects have been dealt with.
    SetWindowLongPtrW(tree_->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_sdl_procedure));
    g_host = nullptr;
    tree_->view = nullptr;
    for (auto& [id, node] : tree_->nodes) CoDisconnectObject(node.get(), 0);
    tree_->nodes.clear();
    tree_->self.reset();
    if (uia_) FreeLibrary(uia_);
    if (com_started_) CoUninitialize();
  }

  bool Act() override {
    // Takes the whole list first, so a request that arrives while these are carried out waits for
    // the next call instead of changing the list being walked.
    auto asked = std::move(tree_->asked);
    tree_->asked.clear();
    for (const auto& [label, click] : asked) {
      const auto& buttons = view_.Buttons();
      // The label is looked up afresh for each request, as an earlier click may have changed the
      // buttons. A label no longer shown is skipped, though the result is still true.
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].label != label) continue;
        if (click) {
          view_.Click(static_cast<int>(i));
        } else {
          view_.FocusOn(static_cast<int>(i));
        }
        break;
      }
    }
    return !asked.empty();
  }

  void Update() override {
    // A copy, because the update on the next line replaces the list and the old names are needed
    // for comparison.
    const std::vector<AccessibleButton> before = view_.Buttons();
    const AccessibleView::Changes changes = view_.Update();
    const HWND hwnd = tree_->hwnd;
    if (changes.screen) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, kPaneId);
    if (changes.buttons) {
      NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, kPaneId);
      for (const AccessibleButton& b : view_.Buttons()) {
        for (const AccessibleButton& old : before) {
          // Only labels in both lists can have a changed name; added and removed ones are covered
          // by the reorder event.
          if (old.label == b.label && old.name != b.name) {
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, tree_->IdOf(b.label));
          }
        }
      }
    }
    // Losing the window's focus counts as -1 and is remembered without an event. If button 3 had
    // the focus and an update ran while the window was in the background, then on return 3 differs
    // from -1 and the button is announced again.
    const long focused = tree_->FocusedId();
    if (focused != told_focus_ && tree_->WindowFocused()) {
      NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, focused >= 0 ? focused : CHILDID_SELF);
    }
    told_focus_ = focused;
    if (!changes.news.empty()) Say(changes.news, focused);
  }

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_GETOBJECT && static_cast<LONG>(l) == OBJID_CLIENT && g_host) {
      // Asking the client's node here builds it on the first request. LresultFromObject takes the
      // reference the reader needs, so the map's stays untouched.
      return LresultFromObject(kIidAccessible, w, g_host->tree_->NodeOf(0));
    }
    return CallWindowProcW(g_sdl_procedure, hwnd, message, w, l);
  }

 private:
  // The sentences: the focused object's new description, and UI Automation's notification.
  void Say(const std::string& news, long focused) {
    // The text and its holder are stored before the event goes out, because a reader may ask for
    // the description as soon as it hears of it. Without a focused button the client, id 0, holds
    // the news.
    tree_->news = news;
    tree_->news_holder = focused >= 0 ? focused : 0;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, tree_->hwnd, OBJID_CLIENT, focused >= 0 ? focused : CHILDID_SELF);
    if (!raise_ || !host_provider_) return;
    IUnknown* provider = nullptr;
    // The provider comes with a reference of its own, released at the end; both strings are freed
    // here too, as the call only borrows them.
    if (FAILED(host_provider_(tree_->hwnd, &provider)) || !provider) return;
    BSTR text = Bstr(news);
    BSTR activity = SysAllocString(L"zuzaz");
    raise_(provider, kNotificationActionCompleted, kProcessingAll, text, activity);
    SysFreeString(text);
    SysFreeString(activity);
    provider->Release();
  }

  // Declared before view_, which is built from it and must be destroyed first.
  std::unique_ptr<Describer> describer_;
  AccessibleView view_;
  std::shared_ptr<Tree> tree_;
  bool com_started_;
  long told_focus_ = -1;
  HMODULE uia_ = nullptr;
  RaiseNotification raise_ = nullptr;
  HostProvider host_provider_ = nullptr;
};

}  // namespace

std::unique_ptr<AccessibilityHost> OpenMsaa(SDL_Window* window, int scale, Form& form,
                                            std::unique_ptr<Describer> describer) {
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before the call and reports failure otherwise.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  // The objects live in the window thread's apartment: readers' calls arrive as the loop
  // takes the window's messages, on the game's own thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // S_FALSE, meaning COM was already started on this thread, counts as success and also needs its
  // own CoUninitialize, hence the true passed below. It fails when the thread was already set up
  // for the multithreaded apartment; the game then runs on without screen reader support.
  if (FAILED(com)) {
    std::fprintf(stderr, "zuzaz: screen readers cannot reach the window (COM: 0x%08lx)\n",
                 static_cast<unsigned long>(com));
    return nullptr;
  }
  return std::make_unique<MsaaHost>(info.info.win.window, window, scale, form, std::move(describer), true);
}

}  // namespace platform::sdl
