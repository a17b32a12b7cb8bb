// The speaker: cues prepared by cue.cpp, played by an audio callback on a device that is
// open only while there is something to hear.
//
// SDL's audio thread wakes every buffer for as long as the device is open, paused or not,
// and closing a device waits for that thread to drain (some 90 ms, more on ALSA). So the
// callback itself notices when the cue has played out and the quiet has lasted, and hands
// the closing to a short-lived thread of its own: the game's loop neither polls for it nor
// waits on it, and a silent game has no audio thread at all.
#include "platform/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace platform::sdl {

Speaker::~Speaker() {
  std::unique_lock lock(mutex_);
  const std::uint32_t device = device_;
  device_ = 0;  // the callback starts no closer from here on
  std::thread closing = std::move(closer_);
  lock.unlock();
  if (closing.joinable()) closing.join();
  if (device) SDL_CloseAudioDevice(device);
  if (audio_ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Speaker::Start() {
  if (audio_ready_ || no_device_) return Started();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "zuzaz: no sound: %s\n", SDL_GetError());
    no_device_ = true;
    return false;
  }
  audio_ready_ = true;
  return true;
}

bool Speaker::DeviceOpen() {
  std::lock_guard lock(mutex_);
  return device_ != 0;
}

void Speaker::Fill(void* speaker, std::uint8_t* stream, int length) {
  auto& self = *static_cast<Speaker*>(speaker);
  std::lock_guard lock(self.mutex_);
  const std::size_t wanted = static_cast<std::size_t>(length);
  const std::size_t n = std::min(wanted, self.cue_.size() - self.played_);
  if (n > 0) std::memcpy(stream, self.cue_.data() + self.played_, n);
  std::memset(stream + n, 0, wanted - n);  // silence in signed 16-bit
  self.played_ += n;
  if (n > 0 || self.device_ == 0) return;
  if (++self.quiet_buffers_ < kQuietBuffersBeforeClosing) return;
  // Closing joins this very thread, so it cannot happen here; the closer waits for this
  // buffer to be handed over and for the device to drain, then ends.
  try {
    self.closer_ = std::thread(SDL_CloseAudioDevice, self.device_);
  } catch (const std::system_error&) {
    return;  // no thread to be had: the device stays open, and the next buffer tries again
  }
  self.device_ = 0;
  self.cue_.clear();
  self.played_ = 0;
}

bool Speaker::Open() {
  SDL_AudioSpec want{};
  want.freq = kCueRate;
  want.format = AUDIO_S16SYS;
  want.channels = kCueChannels;
  want.samples = kBufferFrames;
  want.callback = Fill;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the device really takes, so every cue is
  // prepared in the format above before a device is even open.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!device) {
    std::fprintf(stderr, "zuzaz: no sound: %s\n", SDL_GetError());
    no_device_ = true;
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    device_ = device;
  }
  // Not under the lock: SDL takes its own, which the callback holds while it takes ours.
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void Speaker::Report(const std::string& path, const std::string& problem) {
  if (reported_.insert(path).second) std::fprintf(stderr, "zuzaz: cannot play %s: %s\n", path.c_str(), problem.c_str());
}

void Speaker::PlaySound(const std::string& path) {
  if (!Started()) return;
  Cue cue = LoadCue(path);
  if (cue.samples.empty()) return Report(path, cue.problem);

  std::unique_lock lock(mutex_);
  if (!device_) {
    // The last device may still be draining, its callback not yet stopped: it is gone
    // before the cue is handed over, and before the next device opens.
    std::thread closing = std::move(closer_);
    lock.unlock();
    if (closing.joinable()) closing.join();
    lock.lock();
  }
  // The old cue ends and the new one begins in one step, from the next buffer on.
  cue_ = std::move(cue.samples);
  played_ = 0;
  quiet_buffers_ = 0;
  if (device_) return;
  lock.unlock();
  Open();
}

}  // namespace platform::sdl
