// The path a cue file takes before it plays: our own check of its bytes, then SDL's WAV
// decoding and conversion to the speaker's format. Opens no device, so that the fuzzer and
// the tests run the very code the speaker runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/wav.h"

namespace platform::sdl {

// The checks are the platform's, shared with the other hosts.
using platform::CheckWav;
using platform::kMaxWavBytes;
using platform::ReadWavFile;
using platform::WavFile;

// The longest a cue may play.
constexpr unsigned kMaxCueSeconds = 60;

// The format every cue is converted to and the speaker's device is opened with. SDL
// converts further to whatever the hardware takes, so this holds on every machine.
constexpr int kCueRate = 22050;  // the rate of the game's own cues: they reach the device unconverted
constexpr int kCueChannels = 2;
constexpr int kCueFrameBytes = 2 * kCueChannels;  // signed 16-bit, native byte order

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
