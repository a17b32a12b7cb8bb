// The program: the command line, then the game window in a real window.
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/describe.h"
#include "app/form1.h"
#include "platform/sdl/console.h"
#include "platform/sdl/host.h"
#include "platform/sdl/icon.h"
#include "render/pictures.h"

namespace {

// Prints what the command line asked for; a failed write (a closed or full output) is an
// error too.
int Answer(const CommandLine& command) {
  std::fputs(command.err.c_str(), stderr);
  if (std::fputs(command.out.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    std::perror("zuzaz: cannot write the output");
    return 1;
  }
  return command.exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  platform::sdl::UseParentConsole();
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine command = ReadCommandLine(args);
  if (!command.play) return Answer(command);

  platform::sdl::SetApplicationId(ZUZAZ_APP_ID);
  PendingPictures();  // the title decodes while the window system starts, the rest once it shows
  return platform::sdl::RunWindow(
      [] { return std::make_unique<Form1>(); }, "Zuzaz",
      [](platform::Form& form) { return std::make_unique<Form1Describer>(static_cast<Form1&>(form)); }, DecodeTheRest);
}
