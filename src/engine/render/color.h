// Colours as the game writes them: straight (not premultiplied) RGBA in 0..1.
#pragma once

#include <optional>
#include <string_view>

namespace tessarel {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out); nothing when the text is not such a colour.
  static std::optional<Color> FromHex(std::string_view text);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Equal when the squared distance between the two is below 1e-10, as colour comparisons in the game expect.
  bool operator==(const Color& other) const;
};

Color Lerp(const Color& from, const Color& to, float t);

}  // namespace tessarel
