// A picture in memory: what text and vector art are rasterised into, and what textures are made from.
#pragma once

#include <cstdint>
#include <vector>

namespace tessarel {

/// Pixels in rows from the top, four bytes each (R, G, B, A), alpha premultiplied.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  /// Raised by whoever draws the picture again in place (a surface redrawn every frame, which would otherwise make
  /// a fresh picture and a fresh texture each time): a texture made from it takes the pixels again when it differs.
  std::uint64_t revision = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
  const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
};

}  // namespace tessarel
