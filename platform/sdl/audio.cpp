// The speaker: WAV files checked and read by platform/wav.h, decoded and converted by SDL,
// queued on one audio device opened for the whole run.
#include "platform/sdl/audio.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace platform::sdl {

Speaker::~Speaker() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (audio_inited_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Speaker::Start() {
  if (device_ || audio_inited_) return device_ != 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "zuzaz: no sound: %s\n", SDL_GetError());
    return false;
  }
  audio_inited_ = true;
  SDL_AudioSpec want{};
  want.freq = 22050;  // the rate of the game's own cues: they reach the device unconverted
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;  // about 46 ms: a click still follows the click, and an idle game
                        // wakes the audio thread only some twenty times a second
  SDL_AudioSpec have{};
  // SDL converts to whatever the device really takes, so this format holds for every cue.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    std::fprintf(stderr, "zuzaz: no sound: %s\n", SDL_GetError());
    return false;
  }
  freq_ = have.freq;
  format_ = have.format;
  channels_ = have.channels;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Speaker::Report(const std::string& path, const std::string& problem) {
  if (reported_.insert(path).second) std::fprintf(stderr, "zuzaz: cannot play %s: %s\n", path.c_str(), problem.c_str());
}

void Speaker::PlaySound(const std::string& path) {
  if (!device_) return;
  WavFile wav = ReadWavFile(path);
  if (wav.bytes.empty()) return Report(path, wav.problem);

  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(wav.bytes.data(), static_cast<int>(wav.bytes.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) return Report(path, SDL_GetError());

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, format_, channels_, freq_) < 0) {
    SDL_FreeWAV(samples);
    return Report(path, SDL_GetError());
  }
  std::vector<Uint8> converted(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  if (length > 0) std::memcpy(converted.data(), samples, length);
  SDL_FreeWAV(samples);
  cvt.buf = converted.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return Report(path, SDL_GetError());
  const Uint32 playable = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);

  SDL_LockAudioDevice(device_);  // the old cue ends and the new one begins in one step
  SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, converted.data(), playable);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace platform::sdl
