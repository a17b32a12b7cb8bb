// Reading a WAV cue for playing: the checks every host's speaker makes before it plays.
//
// Refuses files that are missing, not regular files, empty, larger than kMaxWavBytes, not
// RIFF/WAVE, without a format before their sound data, or cut short (a chunk declared
// longer than what the file holds); keeps the file up to the end of its sound data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Files above this size are refused before they are read.
constexpr std::uintmax_t kMaxWavBytes = 16u << 20;

// A WAV file read for playing, up to the end of its sound data, its RIFF size made to
// match; or the reason it cannot be played.
struct WavFile {
  std::vector<std::uint8_t> bytes;  // empty when refused
  std::string problem;              // why it was refused
};
WavFile ReadWavFile(const std::string& path);

}  // namespace platform
