// Colours of four 8-bit channels, as pictures painted by code store them.
#pragma once

#include <cstdint>

namespace tessarel {

/// Straight (not premultiplied) red, green, blue and alpha.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  bool operator==(const Color32&) const = default;
};

/// Per channel from + (to - from) x t, with t clamped to 0..1 and the result truncated toward zero.
Color32 Blend(Color32 from, Color32 to, float t);

}  // namespace tessarel
