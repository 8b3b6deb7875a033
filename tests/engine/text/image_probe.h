// Reading rasterised images in tests: where the ink is, and what colour a pixel shows.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/render/image.h"
#include "fixtures_folder.h"

namespace tessarel::testing {

/// The smallest rectangle holding every pixel that passes a test; right and bottom are exclusive.
struct PixelBounds {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  float CentreX() const { return (left + right) / 2.0f; }
  float CentreY() const { return (top + bottom) / 2.0f; }
};

/// A pixel's colour with alpha undone, as 0..255 straight RGBA.
inline std::array<int, 4> StraightAt(const Image& image, int x, int y) {
  const std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 4;
  if (p[3] == 0) return {0, 0, 0, 0};
  auto undo = [&](std::uint8_t c) { return std::min(255, (c * 255 + p[3] / 2) / p[3]); };
  return {undo(p[0]), undo(p[1]), undo(p[2]), p[3]};
}

inline PixelBounds BoundsWhere(const Image& image, const std::function<bool(const std::array<int, 4>&)>& passes) {
  PixelBounds bounds{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!passes(StraightAt(image, x, y))) continue;
      bounds.left = std::min(bounds.left, x);
      bounds.top = std::min(bounds.top, y);
      bounds.right = std::max(bounds.right, x + 1);
      bounds.bottom = std::max(bounds.bottom, y + 1);
    }
  }
  return bounds;
}

/// Where pixels are at least half covered.
inline PixelBounds InkBounds(const Image& image) {
  return BoundsWhere(image, [](const std::array<int, 4>& p) { return p[3] >= 128; });
}

/// Where well-covered pixels are within `tolerance` of an #RRGGBB colour on every channel.
inline PixelBounds ColourBounds(const Image& image, std::uint32_t rgb, int tolerance = 40) {
  const std::array<int, 3> want{int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
  return BoundsWhere(image, [&](const std::array<int, 4>& p) {
    return p[3] >= 200 && std::abs(p[0] - want[0]) <= tolerance && std::abs(p[1] - want[1]) <= tolerance &&
           std::abs(p[2] - want[2]) <= tolerance;
  });
}

inline std::filesystem::path TextFixtures() {
  return std::filesystem::path(tessarel::testing::FixturesFolder()).parent_path() / "engine" / "text" / "fixtures";
}

}  // namespace tessarel::testing
