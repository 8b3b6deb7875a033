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
// at a time.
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

// Canvases up to this size are drawn in memory kept for them, one canvas at a time on each thread: a label or an icon
// then costs no fresh pages, which the system would fault in and clear (the host has large blocks mapped one by one,
// so that they go back when freed), only the clearing of what it covers. Larger ones, and a second canvas while the
// first is still open, get memory of their own.
constexpr std::size_t kScratchBytes = std::size_t{1} << 20;

struct Scratch {
  std::unique_ptr<unsigned char[]> bytes;
  bool busy = false;
};

thread_local Scratch scratch;
const cairo_user_data_key_t kScratchKey{};

void ReleaseScratch(void* held) { static_cast<Scratch*>(held)->busy = false; }

// A transparent surface on the scratch memory, or null when it cannot take this one.
cairo_surface_t* ScratchSurface(int width, int height) {
  if (scratch.busy || width <= 0 || height <= 0) return nullptr;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride <= 0) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  if (bytes > kScratchBytes) return nullptr;
  if (!scratch.bytes) scratch.bytes = std::make_unique_for_overwrite<unsigned char[]>(kScratchBytes);
  std::memset(scratch.bytes.get(), 0, bytes);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(scratch.bytes.get(), CAIRO_FORMAT_ARGB32, width, height, stride);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &kScratchKey, &scratch, ReleaseScratch) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  scratch.busy = true;
  return surface;
}

}  // namespace

CairoCanvas MakeCairoCanvas(int width, int height) {
  cairo_surface_t* surface = ScratchSurface(width, height);
  if (!surface) surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0));
  CairoSurfacePtr held(surface);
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

}  // namespace tessarel
