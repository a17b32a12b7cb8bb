// The screen pictures, cursor and sound cues in assets/: the sizes the layers
// take, the menu lettering the hover tint works on, the play-field landmarks, valid
// WAV files, and that the generator in tools/art still reproduces them byte for byte.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the committed asset files at two levels. ReadBytes gives raw bytes, on which the tests
// check PNG and WAV headers, samples and byte-for-byte equality; Load decodes a PNG through cairo,
// and Picture::At then reads single pixels for the colour and landmark tests. The tests share
// constants and helpers but no changing state, so their order does not matter. Those that index
// into a file or picture assert a size first, because neither the byte readers nor At check
// bounds.
const std::string kAssets = ZUZAZ_ASSETS_DIR;

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins four bytes, lowest first, as WAV stores them: 22 56 00 00 in hex gives 0x5622, which is
// 22050. The top byte is cast before its shift to keep it out of an int's sign bit. The caller
// must have made sure that at + 3 lies inside the data.
std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// The same for PNG, which stores the highest byte first: 00 00 02 79 in hex gives 0x279, which is
// 633.
std::uint32_t Be32(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

struct Rgba {
  int r, g, b, a;
};

struct Picture {
  std::shared_ptr<cairo_surface_t> surface;
  int width = 0;
  int height = 0;
  // Needs a picture that loaded and a point inside it. The stride counts bytes and may exceed
  // width * 4, so the row is found on a byte pointer before the cast to 32-bit pixels. Cairo keeps
  // alpha in the top byte; for a picture stored without alpha that byte has no meaning.
  Rgba At(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get());
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24)};
  }
};

Picture Load(const std::string& name) {
  cairo_surface_t* s = cairo_image_surface_create_from_png((kAssets + "/" + name).c_str());
  // Cairo returns an error surface, not null, when the file cannot be read, so the pointer can
  // take ownership before the status is known. Width and height then stay 0, which the callers'
  // size assertions catch.
  Picture pic{std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy)};
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    pic.width = cairo_image_surface_get_width(s);
    pic.height = cairo_image_surface_get_height(s);
  }
  return pic;
}

// ---- sizes and pixel formats ----

struct PictureFormat {
  const char* file;
  std::uint32_t width, height;
  int colour_type;  // 2 RGB, 6 RGBA
};
constexpr PictureFormat kPictures[] = {
    {"background.png", 633, 434, 2}, {"title.png", 633, 434, 2},     {"instructions.png", 633, 434, 2},
    {"failed.png", 304, 204, 2},     {"succeeded.png", 301, 204, 2}, {"hand.png", 32, 32, 6},
};

TEST(ScreenPictures, HaveTheSizeAndFormatTheirLayersTake) {
  for (const PictureFormat& p : kPictures) {
    SCOPED_TRACE(p.file);
    const std::vector<unsigned char> b = ReadBytes(kAssets + "/" + p.file);
    // The PNG signature and header chunk take 8 + 25 bytes, so the fixed offsets read below exist.
    ASSERT_GE(b.size(), 33u);
    ASSERT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
    EXPECT_EQ(Be32(b, 16), p.width);
    EXPECT_EQ(Be32(b, 20), p.height);
    EXPECT_EQ(b[24], 8) << "bit depth";
    EXPECT_EQ(b[25], p.colour_type);
  }
}

// ---- menu lettering ----

bool Ground(Rgba c) { return c.r == 0 && c.g > c.b && c.g <= 170; }
// The match is exact, so a blended edge pixel counts as a stray. Clearing 0x40 takes the red of
// letters and outline from 255 to 191, while the ground's 0 stays 0.
bool Yellow(Rgba c) { return c.r == 255 && c.g == 255 && c.b == 0; }
bool Red(Rgba c) { return c.r == 255 && c.g == 0 && c.b == 0; }

struct Box {
  int x0, y0, x1, y1;  // inclusive
  bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct MenuScreen {
  const char* file;
  Box area;  // the menu with its tint rectangles and a margin around them
  std::vector<Box> hotspots;
};

// Around and under each hotspot only three colours may appear: the tint clears bit
// 0x40 of red, which must turn letters and outline into their lit colours and leave
// the ground alone; and no letter may stick out of the hotspot that covers it.
TEST(ScreenPictures, MenuEntriesAreYellowOnRedOutlineInsideTheirHotspots) {
  const MenuScreen screens[] = {
      {"title.png", {88, 200, 256, 328}, {{136, 208, 208, 240}, {104, 248, 240, 280}, {96, 288, 248, 320}}},
      {"instructions.png", {272, 300, 368, 340}, {{280, 312, 352, 336}}},
  };
  for (const MenuScreen& s : screens) {
    SCOPED_TRACE(s.file);
    const Picture pic = Load(s.file);
    ASSERT_EQ(pic.width, 633);
    std::vector<int> yellow(s.hotspots.size(), 0);
    int strays = 0;
    for (int y = s.area.y0; y <= s.area.y1; ++y) {
      for (int x = s.area.x0; x <= s.area.x1; ++x) {
        const Rgba c = pic.At(x, y);
        if (Ground(c)) continue;
        // The number of hotspots stands for "in none of them".
        std::size_t inside = s.hotspots.size();
        for (std::size_t i = 0; i < s.hotspots.size(); ++i)
          if (s.hotspots[i].Contains(x, y)) inside = i;
        // A letter or outline pixel outside the hotspots is a stray, just like a foreign colour
        // inside one.
        if ((Yellow(c) || Red(c)) && inside < s.hotspots.size()) {
          // Adds 1 for yellow and 0 for red, so the outline does not count as lettering.
          yellow[inside] += Yellow(c);
        } else if (++strays <= 5) {
          ADD_FAILURE() << "pixel (" << x << "," << y << ") = " << c.r << "," << c.g << "," << c.b;
        }
      }
    }
    EXPECT_EQ(strays, 0);
    // A hotspot showing nothing but ground has no strays either, so the letters need a count of
    // their own.
    for (std::size_t i = 0; i < yellow.size(); ++i) EXPECT_GT(yellow[i], 60) << "hotspot " << i;
  }
}

// ---- the play field ----

TEST(ScreenPictures, PlayFieldHasTimeCaptionBanksAndRiverWhereTheGameDrawsOnThem) {
  const Picture bg = Load("background.png");
  ASSERT_EQ(bg.width, 633);
  // Counts pixels instead of matching letter shapes: the box holds 59 x 16 = 944 of them, and more
  // than 100 must be dark blue.
  int dark_blue = 0;
  for (int y = 30; y <= 45; ++y)
    for (int x = 230; x <= 288; ++x) {
      const Rgba c = bg.At(x, y);
      dark_blue += c.b >= 100 && c.r < 60 && c.g < 60;
    }
  EXPECT_GT(dark_blue, 100) << "\"Time:\" in dark blue at 230..288, 30..45";

  // Where the game writes the clock count the sky stays bare.
  for (int y = 24; y <= 56; ++y)
    for (int x = 296; x <= 400; ++x) ASSERT_GT(bg.At(x, y).b, 200) << x << "," << y;

  struct Landmark {
    const char* what;
    int x, y;
    bool (*is)(Rgba);
  };
  auto grass = [](Rgba c) { return c.g > c.r + 30 && c.g > c.b + 30; };
  // Blue may trail green by up to 10: (60, 130, 125) passes, since 125 exceeds 90 and reaches 120.
  auto bluish = [](Rgba c) { return c.b > c.r + 30 && c.b >= c.g - 10; };
  const Landmark marks[] = {
      {"goal bank under the wolf", 80, 285, grass},
      {"goal bank under the cabbage", 90, 405, grass},
      {"start bank under the wolf", 565, 285, grass},
      {"start bank under the cabbage", 570, 405, grass},
      {"river under the boat at the goal", 250, 330, bluish},
      {"river mid-stream", 330, 420, bluish},
      {"river under the boat at the start", 400, 300, bluish},
      {"sky above the river", 330, 150, bluish},
  };
  for (const Landmark& m : marks) EXPECT_TRUE(m.is(bg.At(m.x, m.y))) << m.what;
}

// ---- cursor ----

TEST(ScreenPictures, HandCursorIsOpaqueAtItsHotSpotAndClearInTheCorners) {
  const Picture hand = Load("hand.png");
  ASSERT_EQ(hand.width, 32);
  ASSERT_EQ(hand.height, 32);
  EXPECT_EQ(hand.At(12, 1).a, 255);
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) EXPECT_EQ(hand.At(x, y).a, 0);
}

// ---- sounds ----

struct Sound {
  const char* file;
  double min_seconds, max_seconds;
};

TEST(SoundCues, AreAudible16BitMonoPcmOfTheirLength) {
  for (const Sound& s : {Sound{"click.WAV", 0.01, 0.15}, Sound{"end.WAV", 0.7, 1.5}}) {
    SCOPED_TRACE(s.file);
    const std::vector<unsigned char> b = ReadBytes(kAssets + "/" + s.file);
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF length leaves out the 8 bytes of its own tag and length field.
    EXPECT_EQ(Le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(b, 16), 16u);
    EXPECT_EQ(b[20] | b[21] << 8, 1) << "PCM";
    EXPECT_EQ(b[22] | b[23] << 8, 1) << "mono";
    const std::uint32_t rate = Le32(b, 24);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(Le32(b, 28), rate * 2);
    EXPECT_EQ(b[32] | b[33] << 8, 2);
    EXPECT_EQ(b[34] | b[35] << 8, 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const std::uint32_t data = Le32(b, 40);
    // The data chunk must run to the end of the file; the duration and the sample loop below both
    // rely on it.
    ASSERT_EQ(data, b.size() - 44);
    // Two bytes make a sample, so 0.7 seconds at 22050 Hz is 30870 bytes.
    const double seconds = data / 2.0 / rate;
    EXPECT_GE(seconds, s.min_seconds);
    EXPECT_LE(seconds, s.max_seconds);
    int peak = 0;
    // The cast to 16 bits restores the sign (bytes 00 80 give -32768), and widening to int before
    // abs lets that value become 32768.
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
      peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(b[i] | b[i + 1] << 8))));
    EXPECT_GT(peak, 8000);
  }
}

// ---- the generator ----

TEST(ScreenPictures, GeneratorReproducesTheCommittedFiles) {
#ifndef ART_SCREENS_PATH
  GTEST_SKIP() << "art_screens was not built";
#else
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path out = fs::temp_directory_path() / ("screens_test_" + std::to_string(::getpid()));
  fs::create_directories(out);
  const std::string cmd = std::string(ART_SCREENS_PATH) + " " + out.string() + " " + kAssets;
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  for (const char* f : {"background.png", "title.png", "instructions.png", "failed.png", "succeeded.png", "hand.png",
                        "click.WAV", "end.WAV"}) {
    // Comparing inside EXPECT_TRUE reports just the file name on a mismatch, not two dumps of
    // bytes.
    EXPECT_TRUE(ReadBytes((out / f).string()) == ReadBytes(kAssets + "/" + f)) << f << " differs";
  }
  fs::remove_all(out);
#endif
}

}  // namespace
