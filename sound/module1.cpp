// The sound cue and the way callers ask for it.
#include "sound/module1.h"

#include "app/form1.h"
#include "platform/system.h"

namespace Module1 {

std::string SoundPath;

void PlaySoundCue() { platform::PlaySound(SoundPath); }

}  // namespace Module1

// The cues lie beside the executable; the working directory plays no part.
void Form1::PlayCue(const char* file_name) {
  Module1::SoundPath = platform::ExecutableFolder() + platform::kPathSeparator + file_name;
  Module1::PlaySoundCue();
}
