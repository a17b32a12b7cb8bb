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

namespace {

HMODULE g_self = nullptr;

void Append(const char* line) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(g_self, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  wchar_t* slash = wcsrchr(path, L'\\');
  if (!slash || slash + 12 >= path + MAX_PATH) return;
  wcscpy(slash + 1, L"events.txt");
  HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(strlen(line)), &written, nullptr);
  CloseHandle(file);
}

void Utf8(BSTR s, char* out, int size) {
  out[0] = 0;
  if (!s) return;
  const int n = WideCharToMultiByte(CP_UTF8, 0, s, static_cast<int>(SysStringLen(s)), out, size - 1, nullptr, nullptr);
  out[n > 0 ? n : 0] = 0;
  SysFreeString(s);
}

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
    std::snprintf(line, sizeof line, "description \"%s\"\n", text);
  }
  if (acc) acc->Release();
  Append(line);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_self = instance;
  return TRUE;
}
