// Dispatch of the system calls to the running host.
#include "platform/system.h"

#include <filesystem>
#include <system_error>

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
