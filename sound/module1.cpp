// The sound cue: the path of the file to play, and playing it.
#include "sound/module1.h"

#include "platform/system.h"

namespace Module1 {

std::string SoundPath;

void PlaySoundCue() { platform::PlaySound(SoundPath); }

}  // namespace Module1
