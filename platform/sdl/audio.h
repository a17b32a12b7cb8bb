// The speaker of the SDL host: plays one WAV cue at a time on the default audio device.
//
// Implements: PCM WAV files (anything SDL's WAV loader takes: 8/16/24/32-bit PCM, float,
// mu-law, A-law, ADPCM), converted to the device's format; asynchronous start; a new cue
// replaces the one still playing, from its start; refusal of files that cannot play (see
// cue.h). The device is open only around cues: it opens as a cue starts and closes a
// little after the last one has played out, so that a silent game runs no audio thread.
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

  // Readies SDL's audio; the device itself opens with the first cue. Without audio, says
  // so once on stderr and stays silent.
  bool Start();
  bool Started() const { return audio_ready_ && !no_device_; }

  // Starts the cue and returns at once. A file that cannot be played is named once on
  // stderr and plays nothing.
  void PlaySound(const std::string& path) override;

  // Whether the audio device is open (it closes on its own once the cues have played out).
  bool DeviceOpen();

  // Buffers of silence played after a cue before the device closes: about two seconds, so
  // that the cues of a quick run of moves share one opening of the device.
  static constexpr int kQuietBuffersBeforeClosing = 43;
  static constexpr int kBufferFrames = 1024;  // about 46 ms: a click still follows the click

 private:
  static void Fill(void* speaker, std::uint8_t* stream, int length);
  bool Open();
  void Report(const std::string& path, const std::string& problem);

  std::mutex mutex_;  // between the game and the audio thread: everything below it
  std::vector<std::uint8_t> cue_;
  std::size_t played_ = 0;
  int quiet_buffers_ = 0;
  std::uint32_t device_ = 0;
  std::thread closer_;  // closes the device off the game's thread, as SDL lets it drain

  bool audio_ready_ = false;
  bool no_device_ = false;
  std::set<std::string> reported_;
};

}  // namespace platform::sdl
