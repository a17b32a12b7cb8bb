// The speaker on SDL's disk audio driver: what reaches the device, a new cue cutting the
// old one short, and files that must play nothing without stopping anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/audio.h"

namespace {

namespace fs = std::filesystem;
using platform::sdl::PrepareCue;
using platform::sdl::ReadWavFile;
using platform::sdl::Speaker;

constexpr int kRate = 22050;  // the speaker's own rate: cues reach the device unchanged

void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
}
void Put16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v);
  s += static_cast<char>(v >> 8);
}

// A mono 16-bit PCM file of `frames` samples that all hold `value`.
std::string Wav(int frames, std::int16_t value, int rate = kRate) {
  std::string fmt, data;
  Put16(fmt, 1);  // PCM
  Put16(fmt, 1);  // mono
  Put32(fmt, static_cast<std::uint32_t>(rate));
  Put32(fmt, static_cast<std::uint32_t>(rate) * 2);  // bytes per second
  Put16(fmt, 2);                                     // block align
  Put16(fmt, 16);                                    // bits
  for (int i = 0; i < frames; ++i) Put16(data, static_cast<std::uint16_t>(value));
  std::string out = "RIFF";
  Put32(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
  out += "WAVEfmt ";
  Put32(out, static_cast<std::uint32_t>(fmt.size()));
  out += fmt + "data";
  Put32(out, static_cast<std::uint32_t>(data.size()));
  return out + data;
}

class SpeakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zuzaz-speaker-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    output_ = (dir_ / "device.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // The samples written to the device so far (both channels, interleaved).
  std::vector<std::int16_t> Output() const {
    std::ifstream in(output_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  // SDL's mono-to-stereo step may round a sample by one.
  static bool Near(std::int16_t sample, std::int16_t v) { return std::abs(sample - v) <= 2; }
  static std::size_t Count(const std::vector<std::int16_t>& s, std::int16_t v) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [v](std::int16_t x) { return Near(x, v); }));
  }

  // Polls the device output for at most 10 s until it meets the condition.
  bool OutputSoon(const std::function<bool(const std::vector<std::int16_t>&)>& ok) const {
    for (int i = 0; i < 200; ++i) {
      if (ok(Output())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  fs::path dir_;
  std::string output_;
};

TEST_F(SpeakerTest, PlaysACueAndANewCueCutsTheOldOneShortFromItsStart) {
  constexpr int kLong = 2 * kRate, kShort = kRate / 5;
  const std::string first = Write("long.WAV", Wav(kLong, 1000));
  const std::string second = Write("short.WAV", Wav(kShort, -3000));
  {
    Speaker speaker;
    ASSERT_TRUE(speaker.Start());
    speaker.PlaySound(first);
    ASSERT_TRUE(OutputSoon([](const auto& s) { return Count(s, 1000) > 0; })) << "the first cue never played";
    speaker.PlaySound(second);
    ASSERT_TRUE(OutputSoon([&](const auto& s) { return Count(s, -3000) == 2u * kShort && s.back() == 0; }))
        << "the second cue did not play to its end";
  }
  const auto out = Output();
  // Silence, part of the first cue, the whole second cue, silence: nothing else.
  std::size_t i = 0;
  while (i < out.size() && out[i] == 0) ++i;
  std::size_t firsts = 0, seconds = 0;
  while (i < out.size() && Near(out[i], 1000)) ++i, ++firsts;
  while (i < out.size() && Near(out[i], -3000)) ++i, ++seconds;
  while (i < out.size() && out[i] == 0) ++i;
  EXPECT_EQ(i, out.size()) << "unexpected sample " << out[i] << " at " << i;
  EXPECT_GT(firsts, 0u);
  EXPECT_LT(firsts, 2u * kLong) << "the first cue was not cut short";
  EXPECT_EQ(seconds, 2u * kShort);
}

TEST_F(SpeakerTest, FilesThatCannotPlayStaySilentAndTheSpeakerPlaysOn) {
  const std::string good = Wav(kRate / 10, 2000);
  std::string huge_data = good;
  huge_data[40] = huge_data[41] = huge_data[42] = huge_data[43] = '\xff';
  const std::vector<std::string> broken = {
      (dir_ / "missing.WAV").string(),
      Write("empty.WAV", ""),
      Write("header.WAV", good.substr(0, 30)),
      Write("magic.WAV", "RIFX" + good.substr(4)),
      Write("huge.WAV", huge_data),
      dir_.string(),
  };
  Speaker speaker;
  ASSERT_TRUE(speaker.Start());
  for (const std::string& path : broken) speaker.PlaySound(path);
  // Nothing to hear, so nothing reached a device: none was even opened.
  EXPECT_FALSE(speaker.DeviceOpen());
  EXPECT_FALSE(fs::exists(output_)) << "a broken file opened the device";

  speaker.PlaySound(Write("good.WAV", good));
  EXPECT_TRUE(OutputSoon([](const auto& s) { return Count(s, 2000) == 2u * kRate / 10; }))
      << "the speaker stopped playing after the broken files";
}

// The threads of this process.
std::size_t Threads() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

TEST_F(SpeakerTest, TheDeviceIsOpenOnlyAroundCuesAndItsThreadGoesWithIt) {
  Speaker speaker;
  ASSERT_TRUE(speaker.Start());
  const std::size_t silent = Threads();
  EXPECT_FALSE(speaker.DeviceOpen()) << "a speaker that has played nothing holds the device";

  constexpr int kFrames = kRate / 20;
  const std::string cue = Write("cue.WAV", Wav(kFrames, 1500));
  speaker.PlaySound(cue);
  EXPECT_TRUE(speaker.DeviceOpen());
  ASSERT_TRUE(OutputSoon([](const auto& s) { return Count(s, 1500) == 2u * kFrames; }));
  // Some two seconds of quiet later the device closes on its own, and its thread ends.
  for (int i = 0; i < 100 && (speaker.DeviceOpen() || Threads() > silent); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(speaker.DeviceOpen()) << "the device stayed open after the cue";
  EXPECT_EQ(Threads(), silent) << "a thread is left over after the cue";
  // Then the cue plays again, whole, on a device opened anew.
  speaker.PlaySound(cue);
  EXPECT_TRUE(OutputSoon([](const auto& s) { return Count(s, 1500) == 2u * kFrames; }));
}

// A cue that comes just as the device has begun to close, after the quiet: it plays whole
// on the next device, whether SDL's audio was still up for it or had to start again.
TEST_F(SpeakerTest, ACueAsTheDeviceClosesPlaysWhole) {
  constexpr int kFrames = kRate / 20;
  const std::string first = Write("first.WAV", Wav(kFrames, 1500));
  const std::string second = Write("second.WAV", Wav(kFrames, -2500));
  Speaker speaker;
  ASSERT_TRUE(speaker.Start());
  for (const int delay_ms : {0, 50, 400}) {  // into the draining, and past it
    SCOPED_TRACE(delay_ms);
    speaker.PlaySound(first);
    for (int i = 0; i < 5000 && speaker.DeviceOpen(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(speaker.DeviceOpen());
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    speaker.PlaySound(second);
    EXPECT_TRUE(speaker.DeviceOpen());
    // Each opening of the disk device starts its file afresh.
    EXPECT_TRUE(OutputSoon([](const auto& s) { return Count(s, -2500) == 2u * kFrames; }))
        << "the cue that came as the device closed did not play whole";
  }
}

// The names of SDL's threads in this process (its audio threads and its drivers' own).
std::vector<std::string> SdlThreads() {
  std::vector<std::string> names;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.rfind("SDL", 0) == 0) names.push_back(name);
  }
  return names;
}

// ALSA's driver watches for sound cards from a thread of its own for as long as SDL's audio
// is up, whether a device is open or not. Here the cue either plays (a sound card) or
// cannot (none: then it says so once); either way no SDL thread is left once it is over.
TEST_F(SpeakerTest, OnALSANoSoundThreadRunsWhileSilent) {
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  const std::string cue = Write("cue.WAV", Wav(kRate / 20, 0));  // silence: nothing to hear on a real card
  ::testing::internal::CaptureStderr();
  {
    Speaker speaker;
    speaker.Start();
    EXPECT_EQ(SdlThreads(), std::vector<std::string>{}) << "a thread runs before any cue";
    speaker.PlaySound(cue);
    for (int i = 0; i < 100 && (speaker.DeviceOpen() || !SdlThreads().empty()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(speaker.DeviceOpen());
    EXPECT_EQ(SdlThreads(), std::vector<std::string>{}) << "a thread outlives the cue";
    speaker.PlaySound(cue);
    speaker.PlaySound(cue);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::size_t first = said.find("zuzaz: no sound");
  EXPECT_EQ(said.find("zuzaz: no sound", first + 1), std::string::npos) << said;
}

TEST_F(SpeakerTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  const std::string cue = Write("cue.WAV", Wav(100, 1500));
  struct Case {
    const char* name;
    const char* driver;
    std::string file;
  };
  const Case cases[] = {
      {"the device cannot open", "disk", (dir_ / "no-such-folder" / "device.raw").string()},
      {"no such driver", "no-such-driver", output_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    ::setenv("SDL_DISKAUDIOFILE", c.file.c_str(), 1);
    ::testing::internal::CaptureStderr();
    {
      Speaker speaker;
      ASSERT_TRUE(speaker.Start());
      speaker.PlaySound(cue);
      speaker.PlaySound(cue);
      EXPECT_FALSE(speaker.DeviceOpen());
      EXPECT_FALSE(speaker.Started());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    for (std::size_t at = said.find("zuzaz: no sound"); at != std::string::npos;
         at = said.find("zuzaz: no sound", at + 1)) {
      ++lines;
    }
    EXPECT_EQ(lines, 1u) << said;
  }
}

// What the reader takes and refuses, without a device.
TEST(ReadWavFileTest, RefusesWhatCannotPlayAndKeepsWhatCan) {
  const fs::path dir = fs::temp_directory_path() / ("zuzaz-wav-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string good = Wav(100, 5);  // 44-byte header, 200 bytes of sound
  auto with = [&](std::size_t at, const std::string& bytes) {
    return good.substr(0, at) + bytes + good.substr(at + bytes.size());
  };
  std::string fmt_huge = with(16, "\xff\xff\xff\x7f");
  std::string data_huge = with(40, "\xf0\xff\xff\xff");
  std::string odd_data = with(40, std::string("\xc7\x00\x00\x00", 4));  // 199 bytes: half a frame too many
  std::string data_first = "RIFF" + good.substr(4, 8) + good.substr(36) + good.substr(12, 24);
  std::string riff_huge = with(4, "\xff\xff\xff\xff") + "LIST";          // trailing bytes after the sound
  std::string one_hertz = with(24, std::string("\x01\x00\x00\x00", 4));  // a few bytes, minutes of sound
  std::string no_channels = with(22, std::string("\x00\x00", 2));
  std::string many_channels = with(22, std::string("\x09\x00", 2));
  std::string small_blocks = with(32, std::string("\x01\x00", 2));  // sound in blocks of one byte: 201 of them
  small_blocks.replace(40, 4, std::string("\xc9\x00\x00\x00", 4));
  small_blocks += 'x';

  struct Case {
    const char* name;
    std::string bytes;
    bool plays;
    std::size_t sound_bytes;
  };
  const std::vector<Case> cases = {
      {"good", good, true, 200},
      {"empty", "", false, 0},
      {"shorter than a header", "RIFF", false, 0},
      {"wrong magic", "RIFF" + good.substr(4, 4) + "AVI " + good.substr(12), false, 0},
      {"not RIFF", "RIFX" + good.substr(4), false, 0},
      {"header cut inside the format", good.substr(0, 30), false, 0},
      {"sound cut short", good.substr(0, 100), false, 0},
      {"huge format size", fmt_huge, false, 0},
      {"huge sound size", data_huge, false, 0},
      {"no sound chunk", good.substr(0, 36), false, 0},
      {"sound before format", data_first, false, 0},
      {"no sound at all", with(40, std::string(4, '\0')).substr(0, 44), false, 0},
      {"half a frame too many", odd_data, true, 198},
      {"huge RIFF size, bytes after the sound", riff_huge, true, 200},
      {"a rate of 1 Hz", one_hertz, false, 0},
      {"no channels", no_channels, false, 0},
      {"nine channels", many_channels, false, 0},
      {"blocks smaller than a frame", small_blocks, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / "cue.WAV").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    const auto wav = ReadWavFile(path);
    EXPECT_EQ(!wav.bytes.empty(), c.plays) << wav.problem;
    if (c.plays && wav.bytes.size() >= 44) {
      EXPECT_EQ(wav.bytes.size(), 44 + c.sound_bytes);
      const auto le32 = [&](std::size_t at) {
        return wav.bytes[at] | wav.bytes[at + 1] << 8 | wav.bytes[at + 2] << 16 |
               std::uint32_t{wav.bytes[at + 3]} << 24;
      };
      EXPECT_EQ(le32(40), c.sound_bytes);
      EXPECT_EQ(le32(4), wav.bytes.size() - 8);
    }
    if (!c.plays) {
      EXPECT_FALSE(wav.problem.empty());
    }
  }
  // Not files, or too big to read.
  EXPECT_TRUE(ReadWavFile((dir / "missing.WAV").string()).bytes.empty());
  EXPECT_TRUE(ReadWavFile(dir.string()).bytes.empty());
  const std::string big = (dir / "big.WAV").string();
  std::ofstream(big, std::ios::binary) << good;
  fs::resize_file(big, platform::sdl::kMaxWavBytes + 1);  // sparse: nothing is written
  EXPECT_EQ(ReadWavFile(big).problem, "larger than 16 MB");
  fs::remove_all(dir);
}

// What reaches the device: the speaker's own format, whatever the file's.
TEST(PrepareCueTest, ConvertsToTheSpeakersFormatAndRefusesCuesLongerThanAMinute) {
  const auto prepare = [](const std::string& wav) {
    return PrepareCue({reinterpret_cast<const std::uint8_t*>(wav.data()), wav.size()});
  };
  const auto same_rate = prepare(Wav(100, 700));
  ASSERT_EQ(same_rate.samples.size(), 100u * platform::sdl::kCueFrameBytes) << same_rate.problem;
  std::vector<std::int16_t> samples(200);
  std::memcpy(samples.data(), same_rate.samples.data(), same_rate.samples.size());
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](std::int16_t v) { return std::abs(v - 700) <= 2; }));

  const auto half_rate = prepare(Wav(100, 700, kRate / 2));
  EXPECT_NEAR(half_rate.samples.size() / platform::sdl::kCueFrameBytes, 200.0, 2.0) << half_rate.problem;

  const auto long_cue = prepare(Wav(61 * 4000, 700, 4000));
  EXPECT_TRUE(long_cue.samples.empty());
  EXPECT_EQ(long_cue.problem, "it plays longer than 60 seconds");
  EXPECT_FALSE(prepare(Wav(59 * 4000, 700, 4000)).samples.empty());
}

}  // namespace
