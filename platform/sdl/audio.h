// The speaker of the SDL host: plays one WAV cue at a time on the default audio device.
//
// Implements: PCM WAV files (anything SDL's WAV loader takes: 8/16/24/32-bit PCM, float,
// mu-law, A-law, ADPCM), converted to the device's format; asynchronous start; a new cue
// replaces the one still playing, from its start; refusal of files that cannot play (see
// cue.h). SDL's audio is up only around cues: it starts, and the device opens, as a cue
// starts; both close a little after the last one has played out, so that a silent game
// runs no audio thread at all (neither the device's nor the driver's own).
// Lacks: mixing of two cues, volume, the system's default sound for a missing file (a cue
// that cannot be played stays silent and leaves the current sound alone).
#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/cue.h"
#include "platform/system.h"

namespace platform::sdl {

class Speaker : public Services {
 public:
  Speaker() = default;
  ~Speaker() override;
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Lets cues play from here on; SDL's audio itself starts with the first cue. False once
  // the speaker has found there is no sound to be had.
  bool Start();
  bool Started() const { return ready_ && !no_device_; }

  // Starts the cue and returns at once. A file that cannot be played is named once on
  // stderr and plays nothing. Where sound cannot start (no driver, no device), says so
  // once on stderr and stays silent from then on.
  void PlaySound(const std::string& path) override;

  // Whether the audio device is open (it closes on its own once the cues have played out,
  // and SDL's audio with it).
  bool DeviceOpen();

  // Buffers of silence played after a cue before the device closes: about two seconds, so
  // that the cues of a quick run of moves share one opening of the device.
  static constexpr int kQuietBuffersBeforeClosing = 43;
  static constexpr int kBufferFrames = 1024;  // about 46 ms: a click still follows the click

 private:
  static void Fill(void* speaker, std::uint8_t* stream, int length);
  static void Close(Speaker* speaker, std::uint32_t device);
  bool Open();
  void Report(const std::string& path, const std::string& problem);

  std::mutex mutex_;  // between the game and the audio thread: everything below it
  std::vector<std::uint8_t> cue_;
  std::size_t played_ = 0;
  int quiet_buffers_ = 0;
  std::uint32_t device_ = 0;
  std::thread closer_;     // closes the device and SDL's audio off the game's thread
  bool audio_up_ = false;  // SDL's audio is started
  bool wanted_ = false;    // a cue waits for the closer: SDL's audio stays up for it

  // Held while a cue is decoded and while SDL's audio shuts down: shutting down frees the
  // resampler that converting a cue uses.
  std::mutex converting_;

  bool ready_ = false;
  bool no_device_ = false;
  std::set<std::string> reported_;
};

}  // namespace platform::sdl
