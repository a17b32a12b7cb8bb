// The program's icon in assets/icons: a square RGBA picture at every size the desktop
// and the window ask for, two SVG documents of their declared size, and the generator in
// tools/art still reproducing every file byte for byte.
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

constexpr std::uint32_t kSizes[] = {16, 24, 32, 48, 64, 128, 256};

TEST(Icons, EverySizeIsASquareRgbaPictureOfThatSize) {
  for (const std::uint32_t n : kSizes) {
    const std::string file = std::to_string(n) + ".png";
    SCOPED_TRACE(file);
    const std::vector<unsigned char> b = ReadBytes(kIcons + "/" + file);
    ASSERT_GE(b.size(), 33u);
    ASSERT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
    EXPECT_EQ(Be32(b, 16), n);
    EXPECT_EQ(Be32(b, 20), n);
    EXPECT_EQ(b[24], 8) << "bit depth";
    EXPECT_EQ(b[25], 6) << "colour type: RGBA";
  }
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
  std::vector<std::string> files = {"scalable.svg", "symbolic.svg"};
  for (const std::uint32_t n : kSizes) files.push_back(std::to_string(n) + ".png");
  for (const std::string& f : files) {
    EXPECT_TRUE(ReadBytes((out / f).string()) == ReadBytes(kIcons + "/" + f)) << f << " differs";
  }
  fs::remove_all(out);
#endif
}

}  // namespace
