// The game's pictures as the desktop window has them decoded: the title from the start,
// the rest on threads started once the first frame shows, while the game may already
// want them.
#include "render/pictures.h"

#include <gtest/gtest.h>

namespace {

TEST(PicturesTest, WantedWhileTheirThreadsDecodeThem) {
  const PendingGamePictures& pending = PendingPictures();
  DecodeTheRest();
  const GamePictures& pictures = Pictures();  // at once: each is decoded once, by whoever came first
  DecodeTheRest();                            // starts nothing more
  const struct {
    const PendingBitmap& pending;
    const std::shared_ptr<const platform::Bitmap>& picture;
    int width, height;
  } kCases[] = {
      {pending.title, pictures.title, 633, 434},           {pending.instructions, pictures.instructions, 633, 434},
      {pending.background, pictures.background, 633, 434}, {pending.sprite, pictures.sprite, 584, 368},
      {pending.sprite1, pictures.sprite1, 584, 368},       {pending.mask, pictures.mask, 584, 368},
      {pending.failed, pictures.failed, 304, 204},         {pending.succeeded, pictures.succeeded, 301, 204},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(c.picture);
    EXPECT_EQ(c.picture, c.pending.get());
    EXPECT_EQ(c.picture->Width(), c.width);
    EXPECT_EQ(c.picture->Height(), c.height);
  }
}

}  // namespace
