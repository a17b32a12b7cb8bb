// The figure sheets (sprite.png, sprite1.png, mask.png): the cell layout and the
// silhouette, mirror, mask and highlight rules that stamping on the play field relies on.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "figures_curve.h"

namespace {

// Decodes the three figure sheets once and checks them pixel by pixel against a table of cells,
// against each other and against the highlight curve. SetUpTestSuite fills the fixture's static
// pictures through Load, and SetUp stops a fixture test before its body if a sheet has the wrong
// size, so the bodies can index pixels without bounds checks. kCells says where art must lie,
// while MaskBox measures where the mask really has it. The curve and generator tests need no
// loaded sheets and stand outside the fixture.
constexpr int kWidth = 584;
constexpr int kHeight = 368;

// A decoded sheet. Load sets width and height last, so a width of 0 marks a file that could not be
// used, even if the colour type or palette is already filled in.
struct Picture {
  int width = 0;
  int height = 0;
  int colorType = -1;
  int bitDepth = 0;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> rgb;  // every pixel as R, G, B (palette resolved)
  bool Black(int x, int y) const { return Channel(x, y, 0) == 0 && Channel(x, y, 1) == 0 && Channel(x, y, 2) == 0; }
  bool White(int x, int y) const {
    return Channel(x, y, 0) == 255 && Channel(x, y, 1) == 255 && Channel(x, y, 2) == 255;
  }
  // Rows follow one another without padding: on a 584-wide sheet the red of (2, 1) is at (584 + 2)
  // * 3 = 1758. Coordinates are not checked.
  std::uint8_t Channel(int x, int y, int c) const { return rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c]; }
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads an 8-bit RGB or palette PNG; leaves width 0 when the file is not one.
Picture Load(const std::string& path) {
  Picture pic;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return pic;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this point, where setjmp then returns non-zero; both
  // structs are freed and the caller gets an empty picture.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Picture{};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  pic.colorType = png_get_color_type(png, info);
  pic.bitDepth = png_get_bit_depth(png, info);
  if (pic.colorType == PNG_COLOR_TYPE_PALETTE) {
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    // Copied because the entries belong to the info struct, which is destroyed before the pixels
    // are converted.
    pic.palette.assign(entries, entries + count);
    // Spreads indices of fewer than 8 bits to one byte each, so that rows[y][x] below is a whole
    // index. It must come before png_read_update_info, or the row size would still be that of the
    // packed data.
    png_set_packing(png);
  } else if (pic.colorType != PNG_COLOR_TYPE_RGB || pic.bitDepth != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return pic;
  }
  png_read_update_info(png, info);
  const int w = static_cast<int>(png_get_image_width(png, info));
  const int h = static_cast<int>(png_get_image_height(png, info));
  // Taken after the update, so it is the size of a row as delivered: 584 bytes for an unpacked
  // palette row of a sheet, 1752 for an RGB one.
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<std::uint8_t> raw(rowBytes * h);
  std::vector<png_bytep> rows(h);
  // libpng writes through these pointers into raw, which therefore must not be resized from here
  // on.
  for (int y = 0; y < h; ++y) rows[y] = raw.data() + rowBytes * y;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  pic.rgb.resize(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* out = &pic.rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      if (pic.colorType == PNG_COLOR_TYPE_PALETTE) {
        const std::uint8_t i = rows[y][x];
        // An index beyond the palette has no colour, so the whole picture is rejected.
        if (i >= pic.palette.size()) return Picture{};
        out[0] = pic.palette[i].red;
        out[1] = pic.palette[i].green;
        out[2] = pic.palette[i].blue;
      } else {
        std::copy_n(rows[y] + x * 3, 3, out);
      }
    }
  }
  pic.width = w;
  pic.height = h;
  return pic;
}

std::string AssetPath(const char* name) { return std::string(ZUZAZ_ASSETS_DIR) + "/" + name; }

struct Box {
  int left, top, right, bottom;  // inclusive
};

// Where each figure's art must lie: leftmost pixel in cell column 5, lowest in row 93.
struct CellCase {
  const char* what;
  int cellX, cellY, width, height;
  // Works upwards from row 93 and rightwards from column 5, both ends inclusive. The attacking
  // wolf at (26, 14), 115 x 79, gives left 31, top 14 + 93 - 79 + 1 = 29, right 145 and bottom
  // 107.
  Box Expected() const { return {cellX + 5, cellY + 93 - height + 1, cellX + 5 + width - 1, cellY + 93}; }
};

// The corners repeat those in render/sheet.h: the resting figures and the boat from kFigureCells
// and kBoatCell, the rest from the poses in kEatingScenes. A cell moved there must move here too.
constexpr CellCase kCells[] = {
    {"attacking wolf, left", 26, 14, 115, 79},  {"attacking wolf, right", 169, 14, 115, 79},
    {"seated wolf, left", 312, 14, 95, 92},     {"seated wolf, right", 455, 14, 95, 92},
    {"eating sheep, left", 26, 134, 96, 73},    {"eating sheep, right", 169, 134, 96, 73},
    {"standing sheep, left", 312, 134, 80, 62}, {"standing sheep, right", 455, 134, 80, 62},
    {"boat with the man", 26, 254, 225, 94},    {"cabbage, left", 312, 254, 57, 46},
    {"cabbage, right", 455, 254, 57, 46},
};

class Sheets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    *sprite_ = Load(AssetPath("sprite.png"));
    *sprite1_ = Load(AssetPath("sprite1.png"));
    *mask_ = Load(AssetPath("mask.png"));
  }
  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running, so no test indexes into an
    // empty or smaller picture.
    for (const Picture* p : {sprite_, sprite1_, mask_}) {
      ASSERT_EQ(p->width, kWidth) << "a sheet is missing, unreadable or the wrong size";
      ASSERT_EQ(p->height, kHeight);
    }
  }
  // Bounding box of the mask's black pixels inside `area`.
  static Box MaskBox(const Box& area) {
    // Starts inside out, so the first black pixel sets all four sides. If there is none, it comes
    // back as {584, 368, -1, -1}, and a loop from left to right over it does nothing.
    Box box{kWidth, kHeight, -1, -1};
    // The area may run past the right and bottom of the sheet: a 130-wide cell at x 455 ends at
    // 584, one beyond the last column, 583. Left and top are not clipped and must not be negative.
    for (int y = area.top; y <= std::min(area.bottom, kHeight - 1); ++y) {
      for (int x = area.left; x <= std::min(area.right, kWidth - 1); ++x) {
        if (!mask_->Black(x, y)) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
      }
    }
    return box;
  }
  static inline Picture sprite_storage_, sprite1_storage_, mask_storage_;
  // Pointers let the tests list the sheets in a loop without copying them.
  static inline Picture* const sprite_ = &sprite_storage_;
  static inline Picture* const sprite1_ = &sprite1_storage_;
  static inline Picture* const mask_ = &mask_storage_;
};

TEST_F(Sheets, StoredAsRgbSheetsAndATwoColourPaletteMask) {
  EXPECT_EQ(sprite_->colorType, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(sprite1_->colorType, PNG_COLOR_TYPE_RGB);
  ASSERT_EQ(mask_->colorType, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(mask_->palette.size(), 2u);
  for (const png_color& c : mask_->palette) {
    const bool black = c.red == 0 && c.green == 0 && c.blue == 0;
    const bool white = c.red == 255 && c.green == 255 && c.blue == 255;
    EXPECT_TRUE(black || white);
  }
  // Two equal entries would pass the loop above. Comparing red is enough, since each entry is
  // already known to be pure black or white.
  EXPECT_NE(mask_->palette[0].red, mask_->palette[1].red) << "palette needs black and white";
}

TEST_F(Sheets, EachFigureHasItsBoundingBoxInItsCell) {
  for (const CellCase& cell : kCells) {
    SCOPED_TRACE(cell.what);
    // A cell's own band: 120 rows of a figure cell (its last 10 belong to the row below),
    // and what exists of the boat cell.
    const int cellWidth = cell.width > 130 ? 230 : 130;
    // The row at 254 has 114 rows left and ends at 367, the last of the sheet; the others stop
    // after 120, so the one at 14 ends at 133, just before the next begins.
    const Box area{cell.cellX, cell.cellY, cell.cellX + cellWidth - 1, cell.cellY + (cell.cellY == 254 ? 113 : 119)};
    const Box got = MaskBox(area);
    const Box want = cell.Expected();
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
  }
}

// The bounding box test looks only inside the cells; this one scans the whole sheet, so it also
// finds art in the gaps between them.
TEST_F(Sheets, NoArtOutsideTheFigureBoxes) {
  int stray = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!mask_->Black(x, y)) continue;
      bool inBox = false;
      for (const CellCase& cell : kCells) {
        const Box b = cell.Expected();
        inBox = inBox || (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom);
      }
      stray += inBox ? 0 : 1;
    }
  }
  EXPECT_EQ(stray, 0);
}

// The lowest 10 rows of a 130-row cell are the top rows of the cell below; only the tip of
// the man's hat may stand there.
TEST_F(Sheets, OnlyTheHatTipReachesIntoTheRowAboveTheBoat) {
  bool tipFound = false;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!mask_->Black(x, y)) continue;
      // Rows 134 to 143 are the last ten of the 130-row cells that start at 14; 254 to 263 are the
      // same for those that start at 134.
      if (y >= 134 && y <= 143) ADD_FAILURE() << "art under a top-row cell at " << x << "," << y;
      if (y >= 254 && y <= 263) {
        EXPECT_TRUE(x >= 183 && x <= 233) << "art beside the hat tip at " << x << "," << y;
        tipFound = true;
      }
    }
  }
  // Without this, a sheet with no art at all in those rows would pass.
  EXPECT_TRUE(tipFound);
}

TEST_F(Sheets, RightFacingFiguresMirrorTheLeftFacingOnes) {
  struct Pair {
    int leftX, rightX, cellY;
  };
  // The boat is missing here because it has a single cell with no mirrored partner.
  constexpr Pair kPairs[] = {{26, 169, 14}, {312, 455, 14}, {26, 169, 134}, {312, 455, 134}, {312, 455, 254}};
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(testing::Message() << "cells at y " << pair.cellY << ", x " << pair.leftX << " and " << pair.rightX);
    const Box a = MaskBox({pair.leftX, pair.cellY, pair.leftX + 129, pair.cellY + 119});
    // The mirror formula assumes that the right-hand art starts exactly one shift further on, so a
    // difference here ends the test before pixels are compared.
    ASSERT_EQ(MaskBox({pair.rightX, pair.cellY, pair.rightX + 129, pair.cellY + 119}).left,
              a.left + pair.rightX - pair.leftX);
    const int shift = pair.rightX - pair.leftX;
    int differing = 0;
    for (const Picture* pic : {sprite_, sprite1_, mask_}) {
      for (int y = a.top; y <= a.bottom; ++y) {
        for (int x = a.left; x <= a.right; ++x) {
          // The leftmost column pairs with the rightmost. For the attacking wolf, a spans 31 to
          // 145 and the shift is 143, so x 31 maps to 288 and x 145 to 174.
          const int mirrorX = a.left + shift + (a.right - x);
          for (int c = 0; c < 3; ++c) {
            differing += pic->Channel(x, y, c) != pic->Channel(mirrorX, y, c);
          }
        }
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(Sheets, SheetsAreWhiteWhereverTheMaskIsWhite) {
  int notWhite = 0, blackFigurePixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (mask_->White(x, y)) {
        // Form1::Stamp ANDs the whole cell onto the field. Where the mask is white the field was
        // not whitened first, and only a white sheet pixel leaves it as it is.
        notWhite += !sprite_->White(x, y) + !sprite1_->White(x, y);
      } else {
        ASSERT_TRUE(mask_->Black(x, y));
        ++blackFigurePixels;
      }
    }
  }
  EXPECT_EQ(notWhite, 0);
  // An all-white mask over white sheets would pass the check above, so some figure pixels must
  // exist.
  EXPECT_GT(blackFigurePixels, 0);
}

// Every silhouette edge pixel must carry the figure's dark outline: a pale edge would show
// as a light fringe round a figure stamped on the green banks or the water.
TEST_F(Sheets, SilhouetteEdgesAreDarkNotBlendedWithTheWhiteGround) {
  int paleEdges = 0;
  // The outermost rows and columns are left out because their neighbours would lie off the sheet.
  for (int y = 1; y < kHeight - 1; ++y) {
    for (int x = 1; x < kWidth - 1; ++x) {
      if (!mask_->Black(x, y)) continue;
      // Only the four direct neighbours count; a pixel that touches white just at a corner is no
      // edge.
      const bool edge =
          mask_->White(x - 1, y) || mask_->White(x + 1, y) || mask_->White(x, y - 1) || mask_->White(x, y + 1);
      if (!edge) continue;
      // The brightest channel decides, so a strong single colour counts as pale too: a pixel
      // passes at 160 and fails at 161.
      const int brightest = std::max({sprite_->Channel(x, y, 0), sprite_->Channel(x, y, 1), sprite_->Channel(x, y, 2)});
      paleEdges += brightest > 160;
    }
  }
  EXPECT_EQ(paleEdges, 0);
}

TEST(HighlightCurve, PassesThroughItsPointsAndNeverFalls) {
  // Pairs of input and output level.
  constexpr int kPoints[][2] = {{0, 0}, {4, 0}, {5, 20}, {51, 144}, {102, 186}, {153, 215}, {204, 237}, {255, 255}};
  for (const auto& p : kPoints) EXPECT_EQ(art::kHighlightCurve[p[0]], p[1]) << "at " << p[0];
  // Starts at 5 because the curve sends 4 to 0, which the "not darker" check would reject; stops
  // at 254 because it reads v + 1. The end value 255 is covered by the points above.
  for (int v = 5; v < 255; ++v) {
    EXPECT_LE(art::kHighlightCurve[v], art::kHighlightCurve[v + 1]) << "at " << v;
    EXPECT_GE(art::kHighlightCurve[v], v) << "the highlight darkens " << v;
  }
}

TEST_F(Sheets, HighlightSheetIsTheNormalSheetThroughTheCurve) {
  int differing = 0;
  for (std::size_t i = 0; i < sprite_->rgb.size(); ++i) {
    // Every channel byte goes through the same table on its own: a 51 in the normal sheet must be
    // 144 in the highlight one.
    differing += sprite1_->rgb[i] != art::kHighlightCurve[sprite_->rgb[i]];
  }
  EXPECT_EQ(differing, 0);
}

#ifdef ART_FIGURES_PATH
std::vector<char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FigureGenerator, ReproducesTheCommittedSheetsByteForByte) {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/sheets_test_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  // The quotes keep a path with spaces together as one shell argument.
  const std::string command = std::string("'") + ART_FIGURES_PATH + "' '" + dir.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const char* name : {"sprite.png", "sprite1.png", "mask.png"}) {
    SCOPED_TRACE(name);
    const std::vector<char> made = ReadBytes(dir / name);
    // A file that cannot be opened reads as empty, and two empty results would compare equal
    // below.
    EXPECT_FALSE(made.empty());
    EXPECT_TRUE(made == ReadBytes(AssetPath(name)));
  }
  std::filesystem::remove_all(dir);
}
#endif

}  // namespace
