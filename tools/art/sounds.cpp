// The game's two sound cues, synthesised as 16-bit mono PCM WAV files.
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace art {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<std::int16_t> Quantise(const std::vector<double>& wave, double peak) {
  double top = 0.0;
  for (double v : wave) top = std::max(top, std::abs(v));
  const double gain = top > 0.0 ? peak / top : 0.0;
  std::vector<std::int16_t> out;
  out.reserve(wave.size());
  for (double v : wave) out.push_back(static_cast<std::int16_t>(std::lround(v * gain * 32767.0)));
  return out;
}

// A brassy note whose brightness opens and closes like a muted trumpet's "wah".
void AddWahNote(std::vector<double>& wave, double start, double length, double freq, double vibrato) {
  const int first = static_cast<int>(start * kSampleRate);
  const int count = static_cast<int>(length * kSampleRate);
  double phase = 0.0;
  for (int n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double f = freq * (1.0 + vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.15));
    phase += kTwoPi * f / kSampleRate;
    // Mute opening: dull at the start, brightest a third of the way in, closing again.
    const double u = t / length;
    const double open = 0.25 + 0.6 * std::sin(std::numbers::pi * std::min(1.0, u * 1.5));
    double v = 0.0;
    double amp = 1.0;
    for (int k = 1; k <= 10; ++k) {
      v += amp * std::sin(k * phase) / k;
      amp *= open;
    }
    const double attack = std::min(1.0, t / 0.015);
    const double release = std::min(1.0, (length - t) / 0.06);
    wave[first + n] += v * attack * release;
  }
}

}  // namespace

std::vector<std::int16_t> ClickCue() {
  // 60 ms: a wooden "tock" of two decaying partials with a soft 1 ms onset.
  const int count = kSampleRate * 60 / 1000;
  std::vector<double> wave(count);
  for (int n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double onset = std::min(1.0, t / 0.001);
    const double tail = std::min(1.0, (0.060 - t) / 0.005);
    wave[n] = onset * tail *
              (std::sin(kTwoPi * 1250.0 * t) * std::exp(-t / 0.010) +
               0.45 * std::sin(kTwoPi * 2630.0 * t) * std::exp(-t / 0.004));
  }
  return Quantise(wave, 0.6);
}

std::vector<std::int16_t> EndCue() {
  // Three falling notes, the last held with a wobble: 1.0 s in all.
  std::vector<double> wave(kSampleRate);
  AddWahNote(wave, 0.00, 0.27, 329.63, 0.0);    // E4
  AddWahNote(wave, 0.29, 0.27, 311.13, 0.0);    // D#4
  AddWahNote(wave, 0.58, 0.42, 293.66, 0.012);  // D4
  return Quantise(wave, 0.7);
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  std::vector<unsigned char> bytes;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<unsigned char>(v));
    bytes.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(t[i]));
  };
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  put32(36 + data_size);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kSampleRate);
  put32(kSampleRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(data_size);
  for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "art_screens: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace art
