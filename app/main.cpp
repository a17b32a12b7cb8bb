// The program: the game window in a real window.
#include "app/form1.h"
#include "platform/sdl/host.h"

int main() {
  Form1 form;
  return platform::sdl::RunWindow(form, "Zuzaz");
}
