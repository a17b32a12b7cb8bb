// The speaker: cues prepared by cue.cpp, played by an audio callback on a device that is
// open only while there is something to hear.
//
// SDL's audio thread wakes every buffer for as long as the device is open, paused or not,
// and closing a device waits for that thread to drain (some 90 ms, more on ALSA). Nor is
// a closed device enough: while SDL's audio is up, its ALSA driver keeps a thread looking
// for new sound cards ten times a second. So the callback itself notices when the cue has
// played out and the quiet has lasted, and hands the closing of the device, then of SDL's
// audio, to a short-lived thread of its own: the game's loop neither polls for it nor
// waits on it, and a silent game has no audio thread at all.
//
// SDL's audio is started and stopped with SDL_AudioInit and SDL_AudioQuit, not through the
// subsystem counts of SDL_InitSubSystem: those are shared with the video the game's thread
// runs, and the closer stops audio from a thread of its own. The driver is chosen the same
// way (SDL_AUDIODRIVER, else the first that starts).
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
  if (device) Close(this, device);
}

bool Speaker::Start() {
  ready_ = true;
  return Started();
}

void Speaker::Close(Speaker* speaker, std::uint32_t device) {
  SDL_CloseAudioDevice(device);
  {
    // A cue that came while the device drained opens the next one at once, on the audio
    // that is still up: the game waits no longer for it than for the draining.
    std::lock_guard lock(speaker->mutex_);
    if (speaker->wanted_) return;
    speaker->audio_up_ = false;
  }
  std::lock_guard lock(speaker->converting_);
  SDL_AudioQuit();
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
  // buffer to be handed over and for the device to drain, stops SDL's audio, then ends.
  try {
    self.closer_ = std::thread(Close, &self, self.device_);
  } catch (const std::system_error&) {
    return;  // no thread to be had: the device stays open, and the next buffer tries again
  }
  self.device_ = 0;
  self.cue_.clear();
  self.played_ = 0;
}

bool Speaker::Open() {
  std::unique_lock lock(mutex_);
  if (!audio_up_) {
    if (SDL_AudioInit(nullptr) != 0) {
      std::fprintf(stderr, "zuzaz: no sound: %s\n", SDL_GetError());
      no_device_ = true;
      return false;
    }
    audio_up_ = true;
  }
  lock.unlock();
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
    // SDL's audio goes, and its driver's threads with it. Stopping ALSA's card watch waits
    // for it to wake (up to 0.1 s), so that is the closer's work too.
    lock.lock();
    audio_up_ = false;
    try {
      closer_ = std::thread(SDL_AudioQuit);
    } catch (const std::system_error&) {
      SDL_AudioQuit();
    }
    return false;
  }
  lock.lock();
  device_ = device;
  lock.unlock();
  // Not under the lock: SDL takes its own, which the callback holds while it takes ours.
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void Speaker::Report(const std::string& path, const std::string& problem) {
  if (reported_.insert(path).second) std::fprintf(stderr, "zuzaz: cannot play %s: %s\n", path.c_str(), problem.c_str());
}

void Speaker::PlaySound(const std::string& path) {
  if (!Started()) return;
  Cue cue;
  {
    std::lock_guard converting(converting_);
    cue = LoadCue(path);
  }
  if (cue.samples.empty()) return Report(path, cue.problem);

  std::unique_lock lock(mutex_);
  if (!device_) {
    // The last device may still be draining, its callback not yet stopped: it is gone
    // before the cue is handed over, and before the next device opens. SDL's audio stays
    // up for it, unless it was already stopping: then it has stopped, and starts anew.
    std::thread closing = std::move(closer_);
    wanted_ = true;
    lock.unlock();
    if (closing.joinable()) closing.join();
    lock.lock();
    wanted_ = false;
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
