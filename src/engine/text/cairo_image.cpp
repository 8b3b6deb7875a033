#include "engine/text/cairo_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tessarel {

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
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* source = data + static_cast<std::size_t>(y) * stride;
    std::uint8_t* target = image.Row(y);
    for (int x = 0; x < image.width; ++x, source += 4, target += 4) {
      std::uint32_t pixel;
      std::memcpy(&pixel, source, 4);
      target[0] = static_cast<std::uint8_t>(pixel >> 16);
      target[1] = static_cast<std::uint8_t>(pixel >> 8);
      target[2] = static_cast<std::uint8_t>(pixel);
      target[3] = static_cast<std::uint8_t>(pixel >> 24);
    }
  }
  return image;
}

}  // namespace tessarel
