#include "core/graphics/color32.h"

#include <algorithm>

namespace tessarel {
namespace {

std::uint8_t BlendChannel(std::uint8_t from, std::uint8_t to, float t) {
  const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

Color32 Blend(Color32 from, Color32 to, float t) {
  // Written as !(t > 0) so that a NaN fraction picks the first colour instead of reaching the cast.
  t = !(t > 0.0f) ? 0.0f : std::min(t, 1.0f);
  return {BlendChannel(from.r, to.r, t), BlendChannel(from.g, to.g, t), BlendChannel(from.b, to.b, t),
          BlendChannel(from.a, to.a, t)};
}

}  // namespace tessarel
