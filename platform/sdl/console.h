// The console a program's text goes to.
//
// Implements: on Windows, where the game is a windowed program that gets no console of
// its own, the console of the command line that started it (cmd, PowerShell) for stdout
// and stderr, unless they already lead somewhere (a file, a pipe).
// Lacks: anything on other systems, where the standard streams are the terminal's already.
#pragma once

namespace platform::sdl {

// Points stdout and stderr at the starting program's console, where there is one and they
// lead nowhere yet. Call first thing in main.
void UseParentConsole();

}  // namespace platform::sdl
