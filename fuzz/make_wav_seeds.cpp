// Writes WAV files that the speaker must play into a folder: the seeds of the fuzz corpus
// beside the game's own cues and the files it must refuse. Every encoding SDL decodes
// from PCM files, at the sizes, rates and layouts a cue may come in.
//
//   make_wav_seeds <folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}
std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id;
  Put32(c, static_cast<std::uint32_t>(body.size()));
  c += body;
  if (body.size() % 2) c += '\0';  // chunks start on even offsets
  return c;
}
std::string Riff(const std::string& chunks) {
  std::string r = "RIFF";
  Put32(r, static_cast<std::uint32_t>(4 + chunks.size()));
  return r + "WAVE" + chunks;
}

struct Format {
  unsigned tag;  // 1 PCM, 3 float, 6 A-law, 7 mu-law, 0xfffe extensible
  unsigned channels;
  std::uint32_t rate;
  unsigned bits;
};

std::string FmtBody(const Format& f) {
  std::string b;
  const unsigned align = f.channels * f.bits / 8;
  Put16(b, f.tag);
  Put16(b, f.channels);
  Put32(b, f.rate);
  Put32(b, f.rate * align);
  Put16(b, align);
  Put16(b, f.bits);
  if (f.tag == 0xfffe) {
    Put16(b, 22);  // extension size
    Put16(b, f.bits);
    Put32(b, f.channels == 2 ? 3 : 4);  // speaker mask: front left and right, or centre
    Put32(b, 1);                        // sub-format GUID: PCM
    b += std::string("\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 12);
  } else if (f.tag != 1) {
    Put16(b, 0);
  }
  return b;
}

// A short rising tone, frames x channels samples in the format's encoding.
std::string Samples(const Format& f, int frames) {
  std::string d;
  for (int i = 0; i < frames; ++i) {
    const double v = std::sin(i * 0.2) * (i + 1) / frames;
    for (unsigned c = 0; c < f.channels; ++c) {
      if (f.tag == 3) {
        const float x = static_cast<float>(v);
        std::uint32_t u;
        static_assert(sizeof u == sizeof x);
        __builtin_memcpy(&u, &x, 4);
        Put32(d, u);
      } else if (f.tag == 6 || f.tag == 7) {
        d += static_cast<char>(static_cast<int>(v * 127) ^ (f.tag == 6 ? 0x55 : 0xff));
      } else {
        const auto s = static_cast<std::int32_t>(v * 2147483000.0);
        if (f.bits == 8) d += static_cast<char>((s >> 24) + 128);
        for (unsigned byte = 4 - f.bits / 8; f.bits > 8 && byte < 4; ++byte) d += static_cast<char>(s >> (8 * byte));
      }
    }
  }
  return d;
}

bool Write(const std::string& folder, const std::string& name, const std::string& bytes) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  struct Variant {
    const char* name;
    Format format;
  };
  const Variant variants[] = {
      {"u8-mono-8000", {1, 1, 8000, 8}},
      {"u8-stereo-11025", {1, 2, 11025, 8}},
      {"s16-mono-22050", {1, 1, 22050, 16}},
      {"s16-stereo-44100", {1, 2, 44100, 16}},
      {"s24-mono-48000", {1, 1, 48000, 24}},
      {"s24-stereo-16000", {1, 2, 16000, 24}},
      {"s32-stereo-32000", {1, 2, 32000, 32}},
      {"f32-mono-44100", {3, 1, 44100, 32}},
      {"mulaw-mono-8000", {7, 1, 8000, 8}},
      {"alaw-stereo-8000", {6, 2, 8000, 8}},
      {"ext-s16-stereo-48000", {0xfffe, 2, 48000, 16}},
  };
  for (const Variant& v : variants) {
    ok &= Write(folder, std::string(v.name) + ".wav",
                Riff(Chunk("fmt ", FmtBody(v.format)) + Chunk("data", Samples(v.format, 97))));
  }

  const Format mono16{1, 1, 22050, 16}, mulaw{7, 1, 8000, 8};
  const std::string fmt = Chunk("fmt ", FmtBody(mono16)), data = Chunk("data", Samples(mono16, 64));
  // Chunks the player skips: a list before the format, an odd-sized one (with its pad
  // byte) between format and sound, a fact chunk, and bytes after the sound.
  ok &= Write(folder, "extra-chunks.wav",
              Riff(Chunk("LIST", std::string("INFOINAM\x05\0\0\0cue\0\0", 17)) + fmt + Chunk("junk", "odd") +
                   Chunk("fact", std::string("\x40\0\0\0", 4)) + data + Chunk("smpl", std::string(36, '\0'))));
  // An odd number of mu-law bytes: the sound chunk itself is padded.
  ok &= Write(folder, "mulaw-odd-size.wav",
              Riff(Chunk("fmt ", FmtBody(mulaw)) + Chunk("fact", std::string("\x21\0\0\0", 4)) +
                   Chunk("data", Samples(mulaw, 33))));
  // A format chunk longer than it needs to be.
  ok &= Write(folder, "long-format.wav", Riff(Chunk("fmt ", FmtBody(mono16) + std::string(6, '\x7f')) + data));

  // Files the speaker must refuse, each a step away from a playable one, and two it trims.
  const std::string good = Riff(fmt + Chunk("data", Samples(mono16, 100)));  // 44-byte header
  auto with = [&](std::size_t at, const std::string& bytes) {
    return good.substr(0, at) + bytes + good.substr(at + bytes.size());
  };
  const struct {
    const char* name;
    std::string bytes;
  } broken[] = {
      {"bad-shorter-than-a-header", "RIFF"},
      {"bad-wrong-magic", with(8, "AVI ")},
      {"bad-not-riff", with(0, "RIFX")},
      {"bad-cut-inside-the-format", good.substr(0, 30)},
      {"bad-sound-cut-short", good.substr(0, 100)},
      {"bad-huge-format-size", with(16, "\xff\xff\xff\x7f")},
      {"bad-huge-sound-size", with(40, "\xf0\xff\xff\xff")},
      {"bad-no-sound-chunk", good.substr(0, 36)},
      {"bad-sound-before-format", "RIFF" + good.substr(4, 8) + good.substr(36) + good.substr(12, 24)},
      {"bad-empty-sound", with(40, std::string(4, '\0')).substr(0, 44)},
      {"trimmed-half-a-frame-too-many", with(40, std::string("\xc7\x00\x00\x00", 4))},
      {"trimmed-huge-riff-size", with(4, "\xff\xff\xff\xff") + "LIST"},
  };
  for (const auto& b : broken) ok &= Write(folder, std::string(b.name) + ".wav", b.bytes);
  return ok ? 0 : 1;
}
