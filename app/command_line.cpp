// The options the program understands, and what it says about the rest.
#include "app/command_line.h"

#include <cstdio>

#ifndef ZUZAZ_VERSION
#error "the build passes the version as ZUZAZ_VERSION"
#endif

namespace {

constexpr std::string_view kUsage =
    "Usage: zuzaz [OPTION]\n"
    "A river-crossing puzzle played with the mouse: ferry the wolf, the sheep and the cabbage\n"
    "across the river in a boat that carries one of them at a time.\n"
    "With no option the game's window opens.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

// The argument as it can stand in one line of text: control bytes are written as \xNN,
// so that a newline or an escape sequence in it cannot break or repaint the terminal.
std::string Printable(std::string_view arg) {
  std::string out;
  for (const char c : arg) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

CommandLine Refuse(std::string_view what, std::string_view arg) {
  CommandLine result;
  result.play = false;
  result.exit_code = 2;
  result.err = "zuzaz: " + std::string(what) + " '" + Printable(arg) + "'; try 'zuzaz --help' for more information\n";
  return result;
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> args) {
  for (const std::string_view arg : args) {
    CommandLine result;
    result.play = false;
    if (arg == "--help" || arg == "-h") {
      result.out = kUsage;
      return result;
    }
    if (arg == "--version") {
      result.out = "zuzaz " ZUZAZ_VERSION "\n";
      return result;
    }
    if (arg.size() > 1 && arg.front() == '-') return Refuse("unknown option", arg);
    return Refuse("unexpected argument", arg);
  }
  return {};
}
