// A stand-in for UI Automation's core library (uiautomationcore.dll), which the Windows
// screen-reader test puts beside the game: Wine 8's has no notifications, and this one has
// the two functions the game looks up. Each notification is appended as a line to
// notifications.txt beside this library, with whether it came with the provider handed out
// for the window; "released" when the game has let that provider go.
// clang-format off
#include <windows.h>
#include <oleauto.h>
// clang-format on

#include <cstdio>

#include "beside.h"

namespace {

HMODULE g_self = nullptr;

void Append(const char* line) { AppendBeside(g_self, L"notifications.txt", line); }

// The window's provider: only counted.
class Provider : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid != IID_IUnknown) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&count_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&count_);
    if (left == 0) Append("released\n");
    return static_cast<ULONG>(left);
  }

 private:
  LONG count_ = 0;
};

Provider g_provider;

}  // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND hwnd, IUnknown** provider) {
  if (!provider) return E_INVALIDARG;
  *provider = nullptr;
  if (!IsWindow(hwnd)) return E_INVALIDARG;
  g_provider.AddRef();
  *provider = &g_provider;
  return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IUnknown* provider, int kind, int processing, BSTR text, BSTR activity) {
  char said[1024], name[128], line[1300];
  Utf8(text, said, sizeof said);
  Utf8(activity, name, sizeof name);
  std::snprintf(line, sizeof line, "notification %d %d %s%s \"%s\"\n", kind, processing, name,
                provider == &g_provider ? "" : " (another provider)", said);
  Append(line);
  return S_OK;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_self = instance;
  return TRUE;
}
