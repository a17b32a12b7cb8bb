// A screen reader's side of the game's window, as Windows' accessibility clients see it
// (AccessibleObjectFromWindow, SetWinEventHook), for tests/windows/msaa_test.sh under Wine:
//   msaa_client tree             the tree, a line per object indented by its depth: its role,
//                                "name", states and place on the window's client, in pixels
//   msaa_client watch <seconds>  each focus and description event of the window, appended
//                                by msaa_hook.dll to events.txt beside it, for that long
//   msaa_client press <name>     the default action of the button so named
// Exits 1 with a line on stderr when the window or what was asked for is not there.
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

HWND g_window = nullptr;

std::string Utf8(BSTR s) {
  if (!s) return "";
  const int n = WideCharToMultiByte(CP_UTF8, 0, s, static_cast<int>(SysStringLen(s)), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s, static_cast<int>(SysStringLen(s)), out.data(), n, nullptr, nullptr);
  SysFreeString(s);
  return out;
}

VARIANT Self(long id = CHILDID_SELF) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::string Name(IAccessible* acc, const VARIANT& child) {
  BSTR s = nullptr;
  return SUCCEEDED(acc->get_accName(child, &s)) ? Utf8(s) : "";
}

std::string Role(IAccessible* acc, const VARIANT& child) {
  VARIANT v;
  VariantInit(&v);
  if (FAILED(acc->get_accRole(child, &v)) || v.vt != VT_I4) return "?";
  switch (v.lVal) {
    case ROLE_SYSTEM_CLIENT:
      return "client";
    case ROLE_SYSTEM_PANE:
      return "pane";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "button";
    default:
      return "role" + std::to_string(v.lVal);
  }
}

std::string States(IAccessible* acc, const VARIANT& child) {
  VARIANT v;
  VariantInit(&v);
  if (FAILED(acc->get_accState(child, &v)) || v.vt != VT_I4) return "";
  std::string out;
  if (v.lVal & STATE_SYSTEM_FOCUSABLE) out += " focusable";
  if (v.lVal & STATE_SYSTEM_FOCUSED) out += " focused";
  return out;
}

std::string Place(IAccessible* acc, const VARIANT& child) {
  long x = 0, y = 0, w = 0, h = 0;
  if (FAILED(acc->accLocation(&x, &y, &w, &h, child))) return "";
  POINT origin{0, 0};
  ClientToScreen(g_window, &origin);
  char place[64];
  std::snprintf(place, sizeof place, " %ld,%ld %ldx%ld", x - origin.x, y - origin.y, w, h);
  return place;
}

// Calls visit(acc, child, depth) for the object and everything under it, in order; stops
// when visit returns true.
template <class F>
bool Walk(IAccessible* acc, int depth, F& visit) {
  const VARIANT self = Self();
  if (visit(acc, self, depth)) return true;
  long count = 0;
  if (FAILED(acc->get_accChildCount(&count)) || count <= 0) return false;
  VARIANT children[64];
  long got = 0;
  if (count > 64) count = 64;
  if (FAILED(AccessibleChildren(acc, 0, count, children, &got))) return false;
  bool stop = false;
  for (long i = 0; i < got; ++i) {
    if (!stop && children[i].vt == VT_DISPATCH && children[i].pdispVal) {
      IAccessible* child = nullptr;
      if (SUCCEEDED(children[i].pdispVal->QueryInterface(kIidAccessible, reinterpret_cast<void**>(&child)))) {
        stop = Walk(child, depth + 1, visit);
        child->Release();
      }
    } else if (!stop && children[i].vt == VT_I4) {
      stop = visit(acc, children[i], depth + 1);
    }
    VariantClear(&children[i]);
  }
  return stop;
}

int Fail(const char* what) {
  std::fprintf(stderr, "msaa_client: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: msaa_client tree | watch <seconds> | press <name>");
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  g_window = FindWindowW(L"SDL_app", L"Zuzaz");
  if (!g_window) return Fail("no game window");
  const std::string command = argv[1];

  if (command == "watch" && argc == 3) {
    DWORD pid = 0;
    GetWindowThreadProcessId(g_window, &pid);
    HMODULE hook = LoadLibraryW(L"msaa_hook.dll");
    auto* event =
        reinterpret_cast<WINEVENTPROC>(reinterpret_cast<void*>(hook ? GetProcAddress(hook, "ZuzazEvent") : nullptr));
    if (!event) return Fail("no msaa_hook.dll beside the client");
    if (!SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, hook, event, pid, 0, WINEVENT_INCONTEXT) ||
        !SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, hook, event, pid, 0,
                         WINEVENT_INCONTEXT)) {
      return Fail("cannot hook the game's events");
    }
    std::printf("watching\n");
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::atoi(argv[2])) * 1000;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return 0;
  }

  IAccessible* root = nullptr;
  if (FAILED(AccessibleObjectFromWindow(g_window, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                        reinterpret_cast<void**>(&root))) ||
      !root) {
    return Fail("the window gives no IAccessible");
  }
  if (command == "tree") {
    auto print = [](IAccessible* acc, const VARIANT& child, int depth) {
      std::printf("%*s%s \"%s\"%s%s\n", depth * 2, "", Role(acc, child).c_str(), Name(acc, child).c_str(),
                  States(acc, child).c_str(), Place(acc, child).c_str());
      return false;
    };
    Walk(root, 0, print);
    std::fflush(stdout);
    return 0;
  }
  if (command == "press" && argc == 3) {
    const std::string wanted = argv[2];
    HRESULT done = E_FAIL;
    auto press = [&](IAccessible* acc, const VARIANT& child, int) {
      if (Role(acc, child) != "button" || Name(acc, child) != wanted) return false;
      done = acc->accDoDefaultAction(child);
      return true;
    };
    Walk(root, 0, press);
    if (FAILED(done)) return Fail(("no button to press named " + wanted).c_str());
    std::printf("pressed \"%s\"\n", wanted.c_str());
    return 0;
  }
  return Fail("usage: msaa_client tree | watch <seconds> | press <name>");
}
