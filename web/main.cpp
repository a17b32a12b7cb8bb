// The program in a web page: the game window on the page's canvas.
#include <memory>

#include "app/form1.h"
#include "platform/web/host.h"

int main() {
  platform::web::RunInPage(std::make_unique<Form1>());
  return 0;  // the page's events go on driving the game
}
