#include "engine/text/cairo_image.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A row of cairo's pixels as ours: four words at a time where the processor has SSE2 (every x86-64 does), then one
// at a time. The source and the target may be the same row.
void RgbaRow(const unsigned char* source, std::uint8_t* target, int width) {
  int x = 0;
#if defined(__SSE2__)
  if constexpr (std::endian::native == std::endian::little) {
    const __m128i kept = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; x + 4 <= width; x += 4) {
      const __m128i argb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + std::size_t(x) * 4));
      const __m128i red = _mm_and_si128(_mm_srli_epi32(argb, 16), low);
      const __m128i blue = _mm_slli_epi32(_mm_and_si128(argb, low), 16);
      const __m128i rgba = _mm_or_si128(_mm_and_si128(argb, kept), _mm_or_si128(red, blue));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(target + std::size_t(x) * 4), rgba);
    }
  }
#endif
  for (; x < width; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, source + std::size_t(x) * 4, 4);
    pixel = RgbaWord(pixel);
    std::memcpy(target + std::size_t(x) * 4, &pixel, 4);
  }
}

}  // namespace

CairoCanvas MakeCairoCanvas(int width, int height) {
  CairoSurfacePtr held(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0)));
  CairoPtr cairo(cairo_create(held.get()));
  return {std::move(held), std::move(cairo)};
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
  for (int y = 0; y < image.height; ++y)
    RgbaRow(data + static_cast<std::size_t>(y) * stride, image.Row(y), image.width);
  return image;
}

ImageCanvas::ImageCanvas(int width, int height) {
  image_.width = std::max(width, 0);
  image_.height = std::max(height, 0);
  // Cairo's rows of 32-bit pixels need no padding, so the image's own bytes can be its surface.
  image_.pixels.resize(std::size_t(image_.width) * std::size_t(image_.height) * 4);
  surface_.reset(cairo_image_surface_create_for_data(image_.pixels.data(), CAIRO_FORMAT_ARGB32, image_.width,
                                                     image_.height, image_.width * 4));
  cairo_.reset(cairo_create(surface_.get()));
}

Image ImageCanvas::Finish() {
  cairo_surface_flush(surface_.get());
  const bool drawn = cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS && !image_.Empty();
  cairo_.reset();
  surface_.reset();
  if (!drawn) return Image{};
  for (int y = 0; y < image_.height; ++y) RgbaRow(image_.Row(y), image_.Row(y), image_.width);
  return std::move(image_);
}

}  // namespace tessarel
