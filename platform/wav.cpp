// WAV cues checked and read for playing, the same way on every host.
#include "platform/wav.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace platform {

namespace {

unsigned Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void PutLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The encodings whose blocks hold many frames.
constexpr unsigned kMsAdpcm = 0x0002, kImaAdpcm = 0x0011;

WavFile Refuse(std::string problem) { return {{}, std::move(problem)}; }

// Walks the chunks up to the sound data and keeps what lies before its end, in whole
// sample frames. A chunk that runs past the end of the file means the file was cut short:
// a declared size is never trusted further than the bytes that are there.
WavFile FitChunks(std::vector<std::uint8_t> file) {
  const std::size_t n = file.size();
  std::size_t block_align = 0;
  bool have_format = false;
  std::size_t at = 12;
  while (at + 8 <= n) {
    const std::uint8_t* id = file.data() + at;
    const std::uint64_t declared = Le32(file.data() + at + 4);
    const std::size_t body = at + 8;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (declared < 16 || body + declared > n) return Refuse("its format chunk is cut short");
      const unsigned channels = Le16(file.data() + body + 2);
      const std::uint32_t rate = Le32(file.data() + body + 4);
      // SDL would take any rate and count of channels, and a rate of a few hertz makes
      // minutes of sound out of a few bytes, slowly.
      if (channels < 1 || channels > kMaxWavChannels) return Refuse("it has " + std::to_string(channels) + " channels");
      if (rate < kMinWavRate || rate > kMaxWavRate)
        return Refuse("its rate of " + std::to_string(rate) + " Hz is out of range");
      block_align = Le16(file.data() + body + 12);
      // Uncompressed sound comes in frames of one sample per channel; a block of any other
      // size would leave SDL converting half a sample at the end.
      const unsigned encoding = Le16(file.data() + body), bits = Le16(file.data() + body + 14);
      const bool compressed = encoding == kMsAdpcm || encoding == kImaAdpcm;
      if (!compressed && block_align != channels * ((bits + 7) / 8))
        return Refuse("its block size does not fit its format");
      have_format = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!have_format) return Refuse("it has no format before its sound data");
      if (declared > n - body) return Refuse("it is cut short: its sound data runs past the end");
      std::uint64_t length = declared;
      if (block_align > 1) length -= length % block_align;
      if (length == 0) return Refuse("it holds no sound");
      file.resize(body + length);
      PutLe32(file.data() + at + 4, static_cast<std::uint32_t>(length));
      PutLe32(file.data() + 4, static_cast<std::uint32_t>(file.size() - 8));
      return {std::move(file), {}};
    }
    const std::uint64_t next = body + declared + (declared & 1);
    if (next > n) return Refuse("it is cut short: a chunk runs past the end");
    at = static_cast<std::size_t>(next);
  }
  return Refuse(have_format ? "it holds no sound" : "it has no format chunk");
}

}  // namespace

WavFile CheckWav(std::vector<std::uint8_t> file) {
  if (file.empty()) return Refuse("empty");
  if (file.size() > kMaxWavBytes) return Refuse("larger than 16 MB");
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
    return Refuse("not a WAV file");
  }
  return FitChunks(std::move(file));
}

WavFile ReadWavFile(const std::string& utf8_path) {
  namespace fs = std::filesystem;
  // The path is UTF-8 on every system (on Windows a plain string would be read in the
  // system's code page).
  const fs::path path(std::u8string(utf8_path.begin(), utf8_path.end()));
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return Refuse("no such file");
  if (!fs::is_regular_file(status)) return Refuse("not a file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return Refuse("cannot be read");
  if (size > kMaxWavBytes) return Refuse("larger than 16 MB");
  if (size == 0) return Refuse("empty");

  std::ifstream in(path, std::ios::binary);
  if (!in) return Refuse("cannot be read");
  std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
  file.resize(static_cast<std::size_t>(in.gcount()));
  return CheckWav(std::move(file));
}

}  // namespace platform
