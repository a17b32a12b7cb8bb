// Captions: the letters every host draws, checked against what the game has always shown.
#include "platform/caption.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using platform::CaptionImage;
using platform::Font;
using platform::RenderCaption;

std::uint64_t Fnv1a(const CaptionImage& c) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::uint8_t b : c.coverage) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

const Font kClock{"MS Sans Serif", 18, 700, 178};
const Font kCross{"MS Sans Serif", 13.5, 700, 178};
const Font kTitle{"Traditional Arabic", 72, 700, 178};
const Font kPlain{"MS Sans Serif", 8.25, 400, 0};

// Size and coverage of each caption as the game's earlier renderer drew it: every
// caption the game shows (the red X, the title, the clock at several lengths up to its
// largest count), and lines where kerning and overlapping ink decide pixels.
struct Expected {
  const Font& font;
  const char* text;
  int width, height;
  std::uint64_t hash;
};
const Expected kExpected[] = {
    {kCross, "X", 12, 21, 0xe1ae7dbea10d8510ull},
    {kTitle, "Zuzaz", 251, 107, 0x37ab02f0894ccb17ull},
    {kClock, "0", 13, 27, 0xdc5fd1bf8f421366ull},
    {kClock, "1", 13, 27, 0x5aad158744d9e39full},
    {kClock, "2", 13, 27, 0x4312320839feeeb8ull},
    {kClock, "3", 13, 27, 0xb5d46afb3f42b67aull},
    {kClock, "4", 14, 27, 0x1b037fcafd357a88ull},
    {kClock, "5", 13, 27, 0xa53b4271eb750d96ull},
    {kClock, "6", 13, 27, 0x52215095a415635eull},
    {kClock, "7", 13, 27, 0x22e708bb11d750b1ull},
    {kClock, "8", 13, 27, 0x1e0116d436fd09b7ull},
    {kClock, "9", 13, 27, 0x559f5ff10c6f6aceull},
    {kClock, "10", 26, 27, 0xea83876d35c9fdb0ull},
    {kClock, "47", 26, 27, 0xe422afe6e0e80c38ull},
    {kClock, "111", 36, 27, 0xb6e75dd5b9be966dull},
    {kClock, "999", 39, 27, 0xa377aeab709e08d0ull},
    {kClock, "1000", 52, 27, 0x1924e89d5a8226aeull},
    {kClock, "86399", 65, 27, 0x551f4c36f4a162f7ull},
    {kClock, "1234567", 91, 27, 0xf8b1af5e9bb0f63dull},
    {kClock, "18446744073709551615", 260, 27, 0x6bff9dd1c7d08a62ull},
    {kCross, "AVATAR Wolf, sheep & cabbage!", 277, 21, 0x9bf8b33bd7dd15f8ull},
    {kCross, "Ty Yo LT 1234567890", 176, 21, 0x6367ea9a479d7a83ull},
    {kPlain, "Zuzaz", 31, 13, 0x9fb4e8d7a8428468ull},
    {kPlain, "To the left bank", 73, 13, 0x527b2729f684a865ull},
    {kClock, " ", 7, 27, 0x4f7f3de757e7326full},
};

TEST(Caption, DrawsEveryCaptionAsBefore) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(std::string(e.text) + " in " + e.font.face + " " + std::to_string(e.font.points));
    const CaptionImage c = RenderCaption(e.text, e.font);
    EXPECT_EQ(c.width, e.width);
    EXPECT_EQ(c.height, e.height);
    ASSERT_EQ(c.coverage.size(), static_cast<std::size_t>(c.width) * c.height);
    EXPECT_EQ(Fnv1a(c), e.hash);
  }
}

TEST(Caption, NothingToDrawGivesAnEmptyImage) {
  const CaptionImage c = RenderCaption("", kClock);
  EXPECT_EQ(c.width, 0);
  EXPECT_EQ(c.height, 0);
  EXPECT_TRUE(c.coverage.empty());
}

// Bytes that are not UTF-8 are drawn as the font's replacement rather than read past.
TEST(Caption, BrokenTextStillDraws) {
  for (const char* text : {"\xC3", "a\xE2\x82", "\xFF\xFE", "\xF0\x9F\x98"}) {
    SCOPED_TRACE(text);
    const CaptionImage c = RenderCaption(text, kPlain);
    EXPECT_GT(c.width, 0);
    EXPECT_EQ(c.coverage.size(), static_cast<std::size_t>(c.width) * c.height);
  }
}

}  // namespace
