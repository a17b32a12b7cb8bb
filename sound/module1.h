// The sound cue: the caller names the file in SoundPath, then calls PlaySoundCue.
#pragma once

#include <string>

namespace Module1 {

// Full path of the WAV file to play; written by the caller just before each cue.
extern std::string SoundPath;

// Starts the file named by SoundPath and returns at once.
void PlaySoundCue();

}  // namespace Module1
