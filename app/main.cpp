// The program: the game window in a real window.
#include <future>
#include <memory>

#include "app/form1.h"
#include "platform/sdl/host.h"
#include "render/pictures.h"

int main() {
  // The pictures decode while the window system starts.
  std::future<void> pictures = std::async(std::launch::async, [] { Pictures(); });
  return platform::sdl::RunWindow(
      [&pictures] {
        pictures.wait();
        return std::make_unique<Form1>();
      },
      "Zuzaz");
}
