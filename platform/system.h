// The operating-system services the game calls: the sound player and the program's folder.
#pragma once

#include <string>

namespace platform {

// Supplied by the host that runs the game.
class Services {
 public:
  virtual ~Services() = default;
  // Starts the WAV file at path and returns at once; a new sound replaces one still playing.
  virtual void PlaySound(const std::string& path) = 0;
};

// The host installs its services for the run; null removes them (sounds then go nowhere).
void InstallServices(Services* services);

bool PlaySound(const std::string& path);

// The folder that holds the executable, without a trailing separator, in UTF-8; on
// Windows too its separators are '/'.
std::string ExecutableFolder();
constexpr char kPathSeparator = '/';

}  // namespace platform
