// The speaker: WAV files checked and read here, decoded and converted by SDL, queued on
// one audio device opened for the whole run.
#include "platform/sdl/audio.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform::sdl {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void PutLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

WavFile Refuse(std::string problem) { return {{}, std::move(problem)}; }

// Walks the chunks up to the sound data and keeps what lies before its end, in whole
// sample frames. A chunk that runs past the end of the file means the file was cut short:
// a declared size is never trusted further than the bytes that are there.
WavFile FitChunks(std::vector<std::uint8_t> file) {
  const std::size_t n = file.size();
  std::size_t block_align = 0;
  bool have_format = false;
  std::size_t at = 12;
  while (at + 8 <= n) {
    const std::uint8_t* id = file.data() + at;
    const std::uint64_t declared = Le32(file.data() + at + 4);
    const std::size_t body = at + 8;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (declared < 16 || body + declared > n) return Refuse("its format chunk is cut short");
      block_align = file[body + 12] | (file[body + 13] << 8);
      have_format = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!have_format) return Refuse("it has no format before its sound data");
      if (declared > n - body) return Refuse("it is cut short: its sound data runs past the end");
      std::uint64_t length = declared;
      if (block_align > 1) length -= length % block_align;
      if (length == 0) return Refuse("it holds no sound");
      file.resize(body + length);
      PutLe32(file.data() + at + 4, static_cast<std::uint32_t>(length));
      PutLe32(file.data() + 4, static_cast<std::uint32_t>(file.size() - 8));
      return {std::move(file), {}};
    }
    const std::uint64_t next = body + declared + (declared & 1);
    if (next > n) return Refuse("it is cut short: a chunk runs past the end");
    at = static_cast<std::size_t>(next);
  }
  return Refuse(have_format ? "it holds no sound" : "it has no format chunk");
}

}  // namespace

WavFile ReadWavFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return Refuse("no such file");
  if (!fs::is_regular_file(status)) return Refuse("not a file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return Refuse("cannot be read");
  if (size > kMaxWavBytes) return Refuse("larger than 16 MB");
  if (size < 12) return Refuse(size == 0 ? "empty" : "not a WAV file");

  std::ifstream in(path, std::ios::binary);
  if (!in) return Refuse("cannot be read");
  std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
  file.resize(static_cast<std::size_t>(in.gcount()));
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
    return Refuse("not a WAV file");
  }
  return FitChunks(std::move(file));
}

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
