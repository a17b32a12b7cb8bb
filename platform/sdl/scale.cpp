// The choice of the window's scale from the desktop's settings; see scale.h.
#include "platform/sdl/scale.h"

#include <cstdint>

namespace platform::sdl {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A resource value such as "96", "192" or "144.0" as thousandths of a dot per inch;
// nothing for anything else or for values past any screen's (a million dots per inch).
std::optional<std::int64_t> ParseDpiMilli(std::string_view text) {
  text = Trim(text);
  std::int64_t whole = 0;
  std::size_t i = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    whole = whole * 10 + (text[i] - '0');
    if (whole > 1000000) return std::nullopt;
  }
  if (i == 0) return std::nullopt;
  std::int64_t milli = whole * 1000;
  if (i < text.size() && text[i] == '.') {
    std::int64_t place = 100;
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      milli += (text[i] - '0') * place;
      place /= 10;
    }
  }
  if (i != text.size()) return std::nullopt;
  return milli;
}

// Thousandths of a dot per inch (more than 0) to a scale: dpi / 96 to the nearest whole
// number, halves up.
int ScaleFromDpiMilli(std::int64_t dpi_milli) {
  const std::int64_t n = (dpi_milli + 48000) / 96000;
  if (n < 1) return 1;
  if (n > kMaxScale) return kMaxScale;
  return static_cast<int>(n);
}

}  // namespace

std::optional<int> ParseScale(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    n = n * 10 + (c - '0');
    if (n > kMaxScale) return std::nullopt;  // before it could overflow
  }
  if (n < 1) return std::nullopt;
  return n;
}

std::optional<int> ScaleFromResources(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi";
  std::optional<std::int64_t> dpi_milli;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != kName) continue;
    dpi_milli = ParseDpiMilli(line.substr(colon + 1));  // the last setting wins, as in the resource database
  }
  if (!dpi_milli || *dpi_milli <= 0) return std::nullopt;
  return ScaleFromDpiMilli(*dpi_milli);
}

std::optional<int> ScaleFromDpi(double dpi) {
  if (!(dpi > 0)) return std::nullopt;  // NaN too
  return ScaleFromDpiMilli(dpi >= 1e6 ? std::int64_t{1000000000} : static_cast<std::int64_t>(dpi * 1000 + 0.5));
}

int ChooseScale(const ScaleSources& sources, int game_w, int game_h, int usable_w, int usable_h) {
  std::optional<int> n;
  if (sources.zuzaz_scale) n = ParseScale(sources.zuzaz_scale);
  if (!n && sources.gdk_scale) n = ParseScale(sources.gdk_scale);
  if (!n) n = ScaleFromResources(sources.x_resources);
  if (!n && sources.output_scale >= 1 && sources.output_scale <= kMaxScale) n = sources.output_scale;
  if (!n) n = ScaleFromDpi(sources.monitor_dpi);
  int scale = n.value_or(1);
  const auto fits = [&](int s) {
    return (usable_w <= 0 || static_cast<std::int64_t>(game_w) * s <= usable_w) &&
           (usable_h <= 0 || static_cast<std::int64_t>(game_h) * s <= usable_h);
  };
  while (scale > 1 && !fits(scale)) --scale;
  return scale;
}

}  // namespace platform::sdl
