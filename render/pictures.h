// The game's pictures, embedded in the program and decoded once at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/bitmap.h"

struct GamePictures {
  std::shared_ptr<const platform::Bitmap> sprite;      // figures in normal colours, 584 x 368
  std::shared_ptr<const platform::Bitmap> sprite1;     // the same in highlight colours
  std::shared_ptr<const platform::Bitmap> mask;        // silhouettes: black on figures
  std::shared_ptr<const platform::Bitmap> background;  // the play field, 633 x 434
  std::shared_ptr<const platform::Bitmap> title;       // 633 x 434
  std::shared_ptr<const platform::Bitmap> instructions;
  std::shared_ptr<const platform::Bitmap> failed;     // 304 x 204
  std::shared_ptr<const platform::Bitmap> succeeded;  // 301 x 204
};

using PendingBitmap = std::shared_future<std::shared_ptr<const platform::Bitmap>>;

// The same pictures while they decode, each on a thread of its own: the title from the
// first call on, the rest once DecodeTheRest starts them (or where one is wanted sooner,
// on the spot); the window waits only for those it shows.
struct PendingGamePictures {
  PendingBitmap sprite, sprite1, mask, background, title, instructions, failed, succeeded;
};
const PendingGamePictures& PendingPictures();

// All of them decoded. A picture that cannot be decoded is replaced by a white one of its
// size, so the game still runs.
const GamePictures& Pictures();

// Where pictures decode on threads, starts those not yet decoding, each on a thread of its
// own: the window calls it once its first frame, the title, shows. Nothing elsewhere.
void DecodeTheRest();

// Where pictures decode when first wanted (no threads), decodes the next one not yet
// decoded, in the order the game first shows them, so that a host can do it while the
// page is idle; false when none is left (at once where pictures decode on threads).
bool DecodeNextPicture();

// Where the host decodes the game's pictures itself (a web page's browser does, from
// the site's files assets/NAME.png), it names the source before the first call of
// PendingPictures: each picture is asked of it by its name (sprite, title, ...) when the
// game first wants it or DecodeNextPicture gets to it. There the program carries none
// of them, and one the source has not, or of the wrong size, is white.
using HostPictureSource = std::function<std::shared_ptr<const platform::Bitmap>(const std::string& name)>;
void UseHostPictures(HostPictureSource source);

// The hand of the hotspots (hot spot at 12, 1) and the program icon, as picture files:
// the icon at 32 pixels, and at every size the window carries (16 to 128), smallest first.
std::span<const std::uint8_t> HandCursorFile();
std::span<const std::uint8_t> IconFile();
std::vector<std::span<const std::uint8_t>> IconFiles();
