// The block transfer against a plain per-pixel reference: every raster operation over
// every edge of source and destination, far outside them, and with no size at all.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace {

using platform::BitBlt;
using platform::Bitmap;
using platform::Colour;
using platform::RasterOp;

constexpr RasterOp kOps[] = {RasterOp::SrcCopy, RasterOp::SrcAnd, RasterOp::MergePaint};

const char* Name(RasterOp op) {
  switch (op) {
    case RasterOp::SrcCopy:
      return "SrcCopy";
    case RasterOp::SrcAnd:
      return "SrcAnd";
    case RasterOp::MergePaint:
      return "MergePaint";
  }
  return "?";
}

// The three operations written out on one pixel, 24 bits wide.
Colour Combine(RasterOp op, Colour d, Colour s) {
  switch (op) {
    case RasterOp::SrcCopy:
      return s & 0x00FFFFFF;
    case RasterOp::SrcAnd:
      return d & s & 0x00FFFFFF;
    case RasterOp::MergePaint:
      return (d | ~s) & 0x00FFFFFF;
  }
  return d;
}

// Visits every destination pixel and works out which block pixel, if any, lands on it.
// Slow and obvious on purpose; 64-bit so that extreme positions cannot wrap.
bool ReferenceBlt(Bitmap& dst, long long x, long long y, long long w, long long h, const Bitmap& src, long long sx,
                  long long sy, RasterOp op) {
  const Bitmap before_src = src;  // the source as it was, in case it is dst itself
  bool wrote = false;
  for (int dy = 0; dy < dst.Height(); ++dy) {
    for (int dx = 0; dx < dst.Width(); ++dx) {
      const long long i = dx - x, j = dy - y;
      if (i < 0 || j < 0 || i >= w || j >= h) continue;
      const long long px = sx + i, py = sy + j;
      if (px < 0 || py < 0 || px >= before_src.Width() || py >= before_src.Height()) continue;
      dst.Set(dx, dy, Combine(op, dst.At(dx, dy), before_src.At(static_cast<int>(px), static_cast<int>(py))));
      wrote = true;
    }
  }
  return wrote;
}

// Pixels with every bit pattern mixed in, different for every seed.
Bitmap Noise(int w, int h, std::uint32_t seed) {
  Bitmap b(w, h);
  std::uint32_t v = seed * 2654435761u + 12345u;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      v = v * 1664525u + 1013904223u;
      b.Set(x, y, v >> 8);
    }
  }
  return b;
}

TEST(BitBltTest, EachOperationMatchesItsTruthTableBitByBit) {
  // Every pair of destination and source bit in every one of the 24 bits.
  Bitmap dst(4, 1), src(4, 1);
  const Colour d[] = {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF};
  const Colour s[] = {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF};
  struct {
    RasterOp op;
    Colour expected[4];
  } const table[] = {
      {RasterOp::SrcCopy, {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF}},
      {RasterOp::SrcAnd, {0x000000, 0x000000, 0x000000, 0xFFFFFF}},
      {RasterOp::MergePaint, {0xFFFFFF, 0x000000, 0xFFFFFF, 0xFFFFFF}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(Name(row.op));
    for (int i = 0; i < 4; ++i) dst.Set(i, 0, d[i]), src.Set(i, 0, s[i]);
    EXPECT_TRUE(BitBlt(dst, 0, 0, 4, 1, src, 0, 0, row.op));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dst.At(i, 0), row.expected[i]) << "pixel " << i;
    // The reference agrees, so the table below checks against something trustworthy.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Combine(row.op, d[i], s[i]), row.expected[i]);
  }
}

struct BltCase {
  const char* what;
  int x, y, w, h, sx, sy;
};

// Destination 17 x 13, source 11 x 7: different sizes, so mixing up whose edge clips shows.
constexpr int kDstW = 17, kDstH = 13, kSrcW = 11, kSrcH = 7;

const BltCase kCases[] = {
    {"inside both", 3, 4, 5, 2, 2, 1},
    {"whole source to the origin", 0, 0, kSrcW, kSrcH, 0, 0},
    {"one pixel", 16, 12, 1, 1, 10, 6},
    {"to the destination's right edge exactly", kDstW - 6, 0, 6, 3, 0, 0},
    {"to the destination's bottom edge exactly", 0, kDstH - 5, 3, 5, 0, 0},
    {"past the destination's right edge", kDstW - 3, 2, 8, 3, 0, 0},
    {"past the destination's bottom edge", 2, kDstH - 2, 3, 6, 0, 0},
    {"from a negative destination x", -4, 2, 9, 3, 0, 0},
    {"from a negative destination y", 1, -3, 4, 6, 0, 0},
    {"to the source's right edge exactly", 0, 0, 4, 3, kSrcW - 4, 0},
    {"past the source's right edge", 1, 1, 9, 3, kSrcW - 3, 2},
    {"past the source's bottom edge", 1, 1, 3, 9, 1, kSrcH - 2},
    {"from a negative source x", 5, 5, 6, 2, -3, 0},
    {"from a negative source y", 5, 5, 2, 6, 0, -4},
    {"negative on both sides", -2, -1, 9, 9, -3, -2},
    {"past every edge of both", -6, -5, 40, 40, -2, -3},
    {"right of the destination", kDstW, 0, 4, 4, 0, 0},
    {"ending at the destination's left edge", -4, 0, 4, 4, 0, 0},
    {"below the destination", 0, kDstH, 4, 4, 0, 0},
    {"right of the source", 0, 0, 4, 4, kSrcW, 0},
    {"ending at the source's top edge", 0, 0, 4, 3, 0, -3},
    {"clipped by the source on one side, the destination on the other", kDstW - 2, 0, 6, 3, -2, 0},
    {"zero width", 2, 2, 0, 3, 0, 0},
    {"zero height", 2, 2, 3, 0, 0, 0},
    {"negative width", 5, 2, -3, 3, 0, 0},
    {"negative height", 2, 5, 3, -3, 0, 0},
    {"the whole int range across", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
    {"the largest size from the origin", 0, 0, INT_MAX, INT_MAX, 0, 0},
    {"far right and below", INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0},
    {"source far away", 0, 0, INT_MAX, INT_MAX, INT_MIN, INT_MAX},
    {"source far to the left, block wide enough to reach back", 0, 0, INT_MAX, 3, INT_MIN + 5, 0},
};

TEST(BitBltTest, MatchesThePerPixelReferenceOnEveryEdge) {
  std::uint32_t seed = 1;
  for (const BltCase& c : kCases) {
    for (RasterOp op : kOps) {
      SCOPED_TRACE(std::string(c.what) + ", " + Name(op));
      const Bitmap src = Noise(kSrcW, kSrcH, seed++);
      Bitmap expected = Noise(kDstW, kDstH, seed++);
      Bitmap actual = expected;
      const bool wrote = ReferenceBlt(expected, c.x, c.y, c.w, c.h, src, c.sx, c.sy, op);
      EXPECT_EQ(BitBlt(actual, c.x, c.y, c.w, c.h, src, c.sx, c.sy, op), wrote);
      EXPECT_EQ(actual, expected);
      for (Colour p : actual.Pixels()) ASSERT_EQ(p & 0xFF000000u, 0u) << "top byte set";
    }
  }
}

TEST(BitBltTest, EmptyPicturesTakeAndGiveNothing) {
  const Bitmap empty;
  Bitmap dst = Noise(5, 5, 7);
  const Bitmap before = dst;
  for (RasterOp op : kOps) {
    SCOPED_TRACE(Name(op));
    EXPECT_FALSE(BitBlt(dst, 0, 0, 5, 5, empty, 0, 0, op));
    EXPECT_EQ(dst, before);
    Bitmap none;
    EXPECT_FALSE(BitBlt(none, 0, 0, 5, 5, before, 0, 0, op));
    EXPECT_TRUE(none.Empty());
  }
}

TEST(BitBltTest, WithinOnePictureReadsTheSourceBeforeWritingOverIt) {
  // Moving a block by one step in each direction overlaps source and destination.
  const struct {
    const char* what;
    int dx, dy;
  } moves[] = {{"down", 0, 1}, {"up", 0, -1}, {"right", 1, 0}, {"left", -1, 0}, {"down and right", 2, 3}};
  for (const auto& m : moves) {
    for (RasterOp op : kOps) {
      SCOPED_TRACE(std::string(m.what) + ", " + Name(op));
      Bitmap expected = Noise(12, 10, 99);
      Bitmap actual = expected;
      ReferenceBlt(expected, 3 + m.dx, 3 + m.dy, 6, 5, expected, 3, 3, op);
      BitBlt(actual, 3 + m.dx, 3 + m.dy, 6, 5, actual, 3, 3, op);
      EXPECT_EQ(actual, expected);
    }
  }
}

}  // namespace
