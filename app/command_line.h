// What the command line asks of the program: the game, or a text to print and an exit
// status. Pure, with no window system behind it, so that tests and fuzzers call it freely.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct CommandLine {
  bool play = true;  // open the game's window; otherwise print and exit
  std::string out;   // for standard output: the usage or the version
  std::string err;   // for standard error: one line naming what was not understood
  int exit_code = 0;
};

// Reads the arguments after the program's name. With none the game starts; --help (-h)
// and --version print and end with status 0; anything else ends with status 2.
CommandLine ReadCommandLine(std::span<const std::string_view> args);
