// Dispatch of the system calls to the running host.
#include "platform/system.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX  // libstdc++ may have said so already
#endif
#include <windows.h>
#endif

namespace platform {
namespace {
Services* g_services = nullptr;  // the host's, for the length of its run
}

void InstallServices(Services* services) { g_services = services; }

bool PlaySound(const std::string& path) {
  if (!g_services) return false;
  g_services->PlaySound(path);
  return true;
}

std::string ExecutableFolder() {
#ifdef __EMSCRIPTEN__
  return ".";  // a page has no folder of its own, nor a file system to ask
#elif defined(_WIN32)
  // The module's own path, however long, in UTF-8 with forward slashes (Windows takes
  // them as well), so that the folder joins its file names the same way everywhere.
  std::wstring exe(260, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0) return ".";
    if (n < exe.size()) {
      exe.resize(n);
      break;
    }
    exe.resize(exe.size() * 2);
  }
  const std::u8string utf8 = std::filesystem::path(exe).parent_path().generic_u8string();
  std::string folder(utf8.begin(), utf8.end());
  while (folder.size() > 3 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? "." : folder;
#else
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  std::string folder = exe.parent_path().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
#endif
}

}  // namespace platform
