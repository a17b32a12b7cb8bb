// The window's scale from whatever the desktop says: the input is cut at NUL bytes into
// ZUZAZ_SCALE, GDK_SCALE and the X resources' text, and the bytes after those give the
// output's scale and the room on the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/sdl/scale.h"

namespace {
int Take(std::string_view& rest) {
  std::int32_t v = 0;
  const std::size_t n = rest.size() < sizeof v ? rest.size() : sizeof v;
  std::memcpy(&v, rest.data(), n);
  rest.remove_prefix(n);
  return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::sdl;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (std::string_view& part : parts) {
    const std::size_t end = rest.find('\0');
    part = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  const std::string zuzaz(parts[0]), gdk(parts[1]);
  const int output_scale = Take(rest), usable_w = Take(rest), usable_h = Take(rest);

  const auto in_range = [](int scale) { return scale >= 1 && scale <= kMaxScale; };
  if (const auto s = ParseScale(parts[0]); s && !in_range(*s)) std::abort();
  if (const auto s = ScaleFromResources(parts[2]); s && !in_range(*s)) std::abort();
  const ScaleSources sources{zuzaz.c_str(), gdk.c_str(), parts[2], output_scale};
  if (!in_range(ChooseScale(sources, 632, 434, usable_w, usable_h))) std::abort();
  return 0;
}
