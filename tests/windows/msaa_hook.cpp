// The event half of msaa_client: a hook library that Windows loads into the game's process
// (an in-context WinEvent hook, as screen readers use; Wine delivers no out-of-context
// event to another process). Each focus and description event of the game's objects is
// read there and appended as a line to events.txt beside this library.
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on

#include <cstdio>

#include "beside.h"

namespace {

HMODULE g_self = nullptr;

void Append(const char* line) { AppendBeside(g_self, L"events.txt", line); }

}  // namespace

extern "C" __declspec(dllexport) void CALLBACK
    ZuzazEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  IAccessible* acc = nullptr;
  VARIANT v;
  VariantInit(&v);
  char line[1200], text[1024];
  if (FAILED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object), static_cast<DWORD>(child), &acc, &v)) ||
      !acc) {
    std::snprintf(line, sizeof line, "unreadable event %lx\n", event);
  } else if (event == EVENT_OBJECT_FOCUS) {
    BSTR name = nullptr;
    acc->get_accName(v, &name);
    Utf8(name, text, sizeof text);
    SysFreeString(name);
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    acc->get_accRole(v, &role);
    acc->get_accState(v, &state);
    const bool button = role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_PUSHBUTTON;
    const bool focused = state.vt == VT_I4 && (state.lVal & STATE_SYSTEM_FOCUSED);
    std::snprintf(line, sizeof line, "focus %s \"%s\"%s\n", button ? "button" : "other", text,
                  focused ? " focused" : "");
  } else {
    BSTR description = nullptr;
    acc->get_accDescription(v, &description);
    Utf8(description, text, sizeof text);
    SysFreeString(description);
    std::snprintf(line, sizeof line, "description \"%s\"\n", text);
  }
  if (acc) acc->Release();
  Append(line);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_self = instance;
  return TRUE;
}
