/*
 * Parses hex text into straight float colours, compares colours within a tolerance and blends them
 * channel by channel.
 */
#include "engine/render/color.h"

#include <charconv>

namespace tessarel {

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    unsigned value = 0;
    const char* begin = text.data() + i * 2;
    // Stopping after one digit also fails, so "1G" is rejected; "#FF8000" gives 1, 128/255 and 0,
    // with alpha left at 1.
    auto [ptr, ec] = std::from_chars(begin, begin + 2, value, 16);
    if (ec != std::errc() || ptr != begin + 2) return std::nullopt;
    channels[i] = float(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

bool Color::operator==(const Color& o) const {
  const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

Color Lerp(const Color& from, const Color& to, float t) {
  // `t` is not clamped: values outside 0..1 extrapolate past the two colours.
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace tessarel
