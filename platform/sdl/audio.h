// The speaker of the SDL host: plays one WAV cue at a time on the default audio device.
//
// Implements: PCM WAV files (anything SDL's WAV loader takes: 8/16/32-bit PCM, float,
// ADPCM), converted to the device's format; asynchronous start; a new cue replaces the
// one still playing, from its start; refusal of files that are missing, not regular
// files, empty, larger than kMaxWavBytes, not RIFF/WAVE, without a format before their
// sound data, or cut short (a chunk declared longer than what the file holds).
// Lacks: mixing of two cues, volume, the system's default sound for a missing file (a cue
// that cannot be played stays silent and leaves the current sound alone).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/wav.h"

namespace platform::sdl {

// The checks and the reading are the platform's, shared with the other hosts.
using platform::kMaxWavBytes;
using platform::ReadWavFile;
using platform::WavFile;

class Speaker : public Services {
 public:
  Speaker() = default;
  ~Speaker() override;
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Opens the default audio device. Without one, says so once on stderr and stays silent.
  bool Start();
  bool Started() const { return device_ != 0; }

  // Starts the cue and returns at once. A file that cannot be played is named once on
  // stderr and plays nothing.
  void PlaySound(const std::string& path) override;

 private:
  void Report(const std::string& path, const std::string& problem);

  std::uint32_t device_ = 0;
  bool audio_inited_ = false;
  int freq_ = 0;
  std::uint16_t format_ = 0;
  std::uint8_t channels_ = 0;
  std::set<std::string> reported_;
};

}  // namespace platform::sdl
