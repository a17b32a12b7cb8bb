// The whole way a cue file goes before it plays: our check, SDL's decoding, and the
// conversion to the speaker's format, exactly as the speaker runs it (no device opened).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/sdl/cue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::sdl::Cue cue = platform::sdl::PrepareCue({data, size});
  // What reaches the device is whole frames, or nothing together with the reason.
  if (cue.samples.size() % platform::sdl::kCueFrameBytes != 0) std::abort();
  if (cue.samples.empty() == cue.problem.empty()) std::abort();
  return 0;
}
