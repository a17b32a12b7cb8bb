// The program: the game window in a real window.
#include <memory>

#include "app/form1.h"
#include "platform/sdl/host.h"
#include "render/pictures.h"

int main() {
  PendingPictures();  // the pictures decode while the window system starts
  return platform::sdl::RunWindow([] { return std::make_unique<Form1>(); }, "Zuzaz");
}
