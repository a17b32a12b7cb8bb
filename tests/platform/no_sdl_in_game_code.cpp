// Game code is written against the platform headers alone; SDL stays inside the hosts and
// the platform's own sources. This scans the game's folders for an SDL include, and the
// puzzle's folder for any include of the window, the drawing or the platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The header an #include line names, or "" for any other line.
std::string IncludedHeader(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) return "";
  const std::size_t end = line.find(line[i] == '<' ? '>' : '"', i + 1);
  return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

// Every "file:line: text" under root/folder that includes a header whose name starts with
// one of the prefixes.
std::vector<std::string> IncludesOf(const fs::path& root, const std::vector<std::string>& folders,
                                    const std::vector<std::string>& prefixes) {
  std::vector<std::string> found;
  for (const std::string& folder : folders) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        const std::string header = IncludedHeader(line);
        for (const std::string& prefix : prefixes) {
          if (!header.empty() && header.rfind(prefix, 0) == 0) {
            found.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
            break;
          }
        }
      }
    }
  }
  return found;
}

// An SDL header in any of the usual spellings (<SDL.h>, <SDL2/SDL.h>, "SDL_image.h", ...).
std::vector<std::string> SdlIncludes(const fs::path& root, const std::vector<std::string>& folders) {
  return IncludesOf(root, folders, {"SDL"});
}

TEST(NoSdlInGameCode, NoGameFolderIncludesAnSdlHeader) {
  const fs::path root = ZUZAZ_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "app" / "form1.h")) << "source tree not found at " << root;
  EXPECT_EQ(SdlIncludes(root, {"app", "render", "puzzle", "sound"}), std::vector<std::string>{});
}

// The puzzle's state and rules stand on their own: no window, no drawing, no platform.
TEST(NoSdlInGameCode, ThePuzzleIncludesNothingButItself) {
  const fs::path root = ZUZAZ_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "puzzle" / "rules.h")) << "source tree not found at " << root;
  EXPECT_EQ(IncludesOf(root, {"puzzle"}, {"app/", "render/", "platform/", "sound/", "SDL"}),
            std::vector<std::string>{});
}

// The drawing knows the puzzle's codes and the toolkit's bitmaps, never the window: an edit
// of the window rebuilds none of it.
TEST(NoSdlInGameCode, TheDrawingIncludesNothingOfTheWindow) {
  const fs::path root = ZUZAZ_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "render" / "field.h")) << "source tree not found at " << root;
  EXPECT_EQ(IncludesOf(root, {"render"}, {"app/", "sound/"}), std::vector<std::string>{});
}

TEST(NoSdlInGameCode, TheScanFindsEachSpellingAndNothingElse) {
  const fs::path root = fs::path(::testing::TempDir()) / "zuzaz_no_sdl_scan";
  fs::remove_all(root);
  fs::create_directories(root / "app" / "deep");
  std::ofstream(root / "app" / "a.cpp") << "#include <SDL.h>\n"
                                           "#include \"platform/sdl/host.h\"\n"  // the real host's entry, allowed
                                           "// SDL is never seen here\n"
                                           "  #  include <SDL2/SDL_mixer.h>\n";
  std::ofstream(root / "app" / "deep" / "b.h") << "#include \"SDL_image.h\"\n";
  std::ofstream(root / "app" / "c.cpp") << "#include <vector>\n";
  const auto found = SdlIncludes(root, {"app", "render"});
  EXPECT_EQ(found.size(), 3u) << ::testing::PrintToString(found);
  fs::remove_all(root);
}

}  // namespace
