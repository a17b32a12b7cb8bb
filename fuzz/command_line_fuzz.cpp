// The command line: the input is cut at NUL bytes into the arguments after the program's
// name, as the system hands them over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\0');
    args.push_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  const CommandLine line = ReadCommandLine(args);
  // The game, or something printed and a status: never both, never silence on an error.
  if (line.play && (line.exit_code != 0 || !line.out.empty() || !line.err.empty())) std::abort();
  if (!line.play && line.exit_code == 0 && line.out.empty()) std::abort();
  if (line.exit_code != 0 && line.err.empty()) std::abort();
  return 0;
}
