// A cue file from disk to samples in the speaker's format: checked here, decoded and
// converted by SDL.
#include "platform/sdl/cue.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace platform::sdl {

namespace {

Cue NoCue(std::string problem) {
  if (problem.empty()) problem = "it cannot be decoded";  // SDL does not always say why
  return {{}, std::move(problem)};
}

}  // namespace

Cue PrepareCue(std::span<const std::uint8_t> file) {
  if (file.size() > kMaxWavBytes) return NoCue("larger than 16 MB");
  WavFile wav = CheckWav({file.begin(), file.end()});
  if (wav.bytes.empty()) return NoCue(std::move(wav.problem));

  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(wav.bytes.data(), static_cast<int>(wav.bytes.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) return NoCue(SDL_GetError());

  // Compressed sound decodes to more than the file holds; a cue is a short sound.
  const std::uint64_t frame_bytes = static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  if (frame_bytes == 0 ||
      length / frame_bytes > std::uint64_t{kMaxCueSeconds} * static_cast<std::uint64_t>(spec.freq)) {
    SDL_FreeWAV(samples);
    return NoCue("it plays longer than " + std::to_string(kMaxCueSeconds) + " seconds");
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kCueChannels, kCueRate) < 0) {
    SDL_FreeWAV(samples);
    return NoCue(SDL_GetError());
  }
  std::vector<std::uint8_t> converted(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  if (length > 0) std::memcpy(converted.data(), samples, length);
  SDL_FreeWAV(samples);
  cvt.buf = converted.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return NoCue(SDL_GetError());
  std::size_t playable = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
  playable -= playable % kCueFrameBytes;
  if (playable == 0) return NoCue("it holds no sound");
  converted.resize(playable);
  return {std::move(converted), {}};
}

Cue LoadCue(const std::string& path) {
  WavFile wav = ReadWavFile(path);
  if (wav.bytes.empty()) return NoCue(std::move(wav.problem));
  return PrepareCue(wav.bytes);
}

}  // namespace platform::sdl
