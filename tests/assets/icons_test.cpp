// The program's icon in assets/icons: a square picture at every size the desktop, the
// window and a web app's manifest ask for, full-bleed ones with no transparency, a
// favicon of the small ones, two SVG documents of their declared size, and the
// generator in tools/art still reproducing every file byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kIcons = std::string(ZUZAZ_ASSETS_DIR) + "/icons";

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Be32(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + i];
  return value;
}

// A phone cuts its own shape (circle, squircle, rounded square) from a full-bleed icon:
// those have no alpha channel at all, so no pixel can show a hole or a black corner.
struct Png {
  const char* file;
  std::uint32_t size;
  int colour_type;  // 6 RGBA, 2 RGB
};
constexpr Png kPngs[] = {{"16.png", 16, 6},           {"24.png", 24, 6},
                         {"32.png", 32, 6},           {"48.png", 48, 6},
                         {"64.png", 64, 6},           {"128.png", 128, 6},
                         {"192.png", 192, 6},         {"256.png", 256, 6},
                         {"512.png", 512, 6},         {"maskable-180.png", 180, 2},
                         {"maskable-512.png", 512, 2}};

TEST(Icons, EverySizeIsASquarePictureOfThatSize) {
  for (const Png& png : kPngs) {
    const std::uint32_t n = png.size;
    const std::string file = png.file;
    SCOPED_TRACE(file);
    const std::vector<unsigned char> b = ReadBytes(kIcons + "/" + file);
    ASSERT_GE(b.size(), 33u);
    ASSERT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
    EXPECT_EQ(Be32(b, 16), n);
    EXPECT_EQ(Be32(b, 20), n);
    EXPECT_EQ(b[24], 8) << "bit depth";
    EXPECT_EQ(b[25], png.colour_type) << "colour type";
  }
}

// favicon.ico: the 16, 32 and 48 pixel icons, each the very PNG file of its size.
TEST(Icons, FaviconHoldsTheSmallPngs) {
  const std::vector<unsigned char> ico = ReadBytes(kIcons + "/favicon.ico");
  ASSERT_GE(ico.size(), 6u + 3 * 16);
  EXPECT_EQ(Le(ico, 0, 2), 0u);
  EXPECT_EQ(Le(ico, 2, 2), 1u) << "an icon, not a cursor";
  ASSERT_EQ(Le(ico, 4, 2), 3u);
  std::size_t end = 6 + 3 * 16;
  const std::uint32_t sizes[] = {16, 32, 48};
  for (int i = 0; i < 3; ++i) {
    const std::string file = std::to_string(sizes[i]) + ".png";
    SCOPED_TRACE(file);
    const std::size_t entry = 6 + 16 * i;
    EXPECT_EQ(ico[entry], sizes[i]) << "width";
    EXPECT_EQ(ico[entry + 1], sizes[i]) << "height";
    EXPECT_EQ(Le(ico, entry + 6, 2), 32u) << "bits a pixel";
    const std::uint32_t length = Le(ico, entry + 8, 4), offset = Le(ico, entry + 12, 4);
    EXPECT_EQ(offset, end) << "the pictures follow one another";
    ASSERT_LE(std::size_t{offset} + length, ico.size());
    EXPECT_TRUE(std::vector<unsigned char>(ico.begin() + offset, ico.begin() + offset + length) ==
                ReadBytes(kIcons + "/" + file));
    end = std::size_t{offset} + length;
  }
  EXPECT_EQ(end, ico.size());
}

TEST(Icons, VectorIconsDeclareTheirSize) {
  struct Svg {
    const char* file;
    const char* size;
  };
  for (const Svg& s : {Svg{"scalable.svg", "width=\"256px\" height=\"256px\""},
                       Svg{"symbolic.svg", "width=\"16px\" height=\"16px\""}}) {
    SCOPED_TRACE(s.file);
    const std::vector<unsigned char> b = ReadBytes(kIcons + "/" + s.file);
    const std::string text(b.begin(), b.end());
    const std::size_t svg = text.find("<svg ");
    ASSERT_NE(svg, std::string::npos);
    EXPECT_NE(text.substr(svg, text.find('>', svg) - svg).find(s.size), std::string::npos);
  }
}

TEST(Icons, GeneratorReproducesTheCommittedFiles) {
#ifndef ART_ICONS_PATH
  GTEST_SKIP() << "art_icons was not built";
#else
  namespace fs = std::filesystem;
  const fs::path out = fs::temp_directory_path() / ("icons_test_" + std::to_string(::getpid()));
  fs::create_directories(out);
  const std::string cmd = std::string(ART_ICONS_PATH) + " " + out.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<std::string> files = {"scalable.svg", "symbolic.svg", "favicon.ico"};
  for (const Png& png : kPngs) files.push_back(png.file);
  for (const std::string& f : files) {
    EXPECT_TRUE(ReadBytes((out / f).string()) == ReadBytes(kIcons + "/" + f)) << f << " differs";
  }
  fs::remove_all(out);
#endif
}

}  // namespace
