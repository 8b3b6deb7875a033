#include "engine/text/cairo_image.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tessarel {
namespace {

// A cairo pixel word (A, R, G, B from the top byte down) as the word whose bytes in memory are R, G, B, A.
std::uint32_t RgbaWord(std::uint32_t argb) {
  if constexpr (std::endian::native == std::endian::little) {
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
  } else {
    return (argb << 8) | (argb >> 24);
  }
}

}  // namespace

CairoCanvas MakeCairoCanvas(int width, int height) {
  CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0)));
  CairoPtr cairo(cairo_create(surface.get()));
  return {std::move(surface), std::move(cairo)};
}

Image ImageFromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Image image;
  image.width = cairo_image_surface_get_width(surface);
  image.height = cairo_image_surface_get_height(surface);
  if (image.Empty() || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return Image{};
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Cairo's pixels are native 32-bit words, alpha in the top byte; ours are bytes in R, G, B, A order. A word at a
  // time, which the compiler turns into plain loads and stores.
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* source = data + static_cast<std::size_t>(y) * stride;
    std::uint8_t* target = image.Row(y);
    for (int x = 0; x < image.width; ++x, source += 4, target += 4) {
      std::uint32_t pixel;
      std::memcpy(&pixel, source, 4);
      pixel = RgbaWord(pixel);
      std::memcpy(target, &pixel, 4);
    }
  }
  return image;
}

}  // namespace tessarel
