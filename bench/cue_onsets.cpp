// Reads 16-bit samples from standard input (the disk audio driver's output through a pipe)
// and prints the wall-clock time, in nanoseconds, at which each sound begins: the first
// non-zero sample after silence or after a pause in the stream.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {
std::int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  constexpr std::size_t kSilentSamples = 2 * 22050 / 10;  // a tenth of a second, both channels
  unsigned char buffer[4096];
  std::size_t zeros = kSilentSamples;  // zero samples in a row so far
  std::int64_t last_read = 0;
  std::size_t kept = 0;  // a byte left from the last read: samples are two bytes
  for (;;) {
    const ssize_t n = read(0, buffer + kept, sizeof buffer - kept);
    if (n <= 0) return 0;
    const std::int64_t now = NowNs();
    if (now - last_read > 100'000'000) zeros = kSilentSamples;  // the device was closed in between
    last_read = now;
    const std::size_t bytes = kept + static_cast<std::size_t>(n);
    std::size_t i = 0;
    for (; i + 1 < bytes; i += 2) {
      if (buffer[i] == 0 && buffer[i + 1] == 0) {
        ++zeros;
        continue;
      }
      if (zeros >= kSilentSamples) std::printf("%lld\n", static_cast<long long>(now));
      zeros = 0;
    }
    kept = bytes - i;
    if (kept) buffer[0] = buffer[i];
  }
}
