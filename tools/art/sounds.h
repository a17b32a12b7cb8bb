// The game's two sound cues, synthesised as 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

inline constexpr int kSampleRate = 22050;

// The short click heard whenever a figure boards or leaves the boat.
std::vector<std::int16_t> ClickCue();
// The falling "wah wah wah" heard when a figure gets eaten.
std::vector<std::int16_t> EndCue();

// Writes a canonical 44-byte-header RIFF/WAVE file; false (after a message) on failure.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples);

}  // namespace art
