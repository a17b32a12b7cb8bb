// Reading a WAV cue for playing: the checks every host's speaker makes before it plays,
// so that whatever reaches a sound library is a file these checks accepted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Files above this size are refused before they are read.
constexpr std::uintmax_t kMaxWavBytes = 16u << 20;
// The formats a cue may come in.
constexpr std::uint32_t kMinWavRate = 4000, kMaxWavRate = 192000;
constexpr unsigned kMaxWavChannels = 8;

// A WAV file read for playing, up to the end of its sound data, its RIFF size made to
// match; or the reason it cannot be played.
struct WavFile {
  std::vector<std::uint8_t> bytes;  // empty when refused
  std::string problem;              // why it was refused
};
// The check on bytes already in memory: RIFF/WAVE, a format before the sound data with a
// rate and a count of channels in the ranges above, no chunk declared longer than what is
// there, sound data in whole frames (one sample per channel, unless compressed in blocks)
// and not empty.
WavFile CheckWav(std::vector<std::uint8_t> file);
// The same for a file, which must also exist, be a regular file and not be too big.
WavFile ReadWavFile(const std::string& path);

}  // namespace platform
