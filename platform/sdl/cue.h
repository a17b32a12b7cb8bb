// The path a cue file takes before it plays: our own check of its bytes, then SDL's WAV
// decoding and conversion to the speaker's format. Opens no device, so that the fuzzer and
// the tests run the very code the speaker runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::sdl {

// Files above this size are refused before they are read.
constexpr std::uintmax_t kMaxWavBytes = 16u << 20;
// The formats a cue may come in, and its longest duration.
constexpr std::uint32_t kMinWavRate = 4000, kMaxWavRate = 192000;
constexpr unsigned kMaxWavChannels = 8;
constexpr unsigned kMaxCueSeconds = 60;

// The format every cue is converted to and the speaker's device is opened with. SDL
// converts further to whatever the hardware takes, so this holds on every machine.
constexpr int kCueRate = 22050;  // the rate of the game's own cues: they reach the device unconverted
constexpr int kCueChannels = 2;
constexpr int kCueFrameBytes = 2 * kCueChannels;  // signed 16-bit, native byte order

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

// A cue ready for the device: samples in the format above, or why there are none.
struct Cue {
  std::vector<std::uint8_t> samples;  // whole frames; empty when the file cannot play
  std::string problem;
};
// Checks, decodes and converts the bytes of a WAV file.
Cue PrepareCue(std::span<const std::uint8_t> file);
// The same for a file.
Cue LoadCue(const std::string& path);

}  // namespace platform::sdl
