#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/text/cairo_image.h"

namespace tessarel {
namespace {

// Every pixel of rows whose widths take the four-at-a-time path, the one-at-a-time rest, or both, comes out as R, G,
// B, A bytes; the surface's row padding is skipped.
TEST(CairoImage, SurfacePixelsBecomeRgbaBytes) {
  for (const int width : {1, 3, 4, 7, 9}) {
    constexpr int kHeight = 3;
    const CairoCanvas canvas = MakeCairoCanvas(width, kHeight);
    cairo_surface_flush(canvas.surface.get());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface.get());
    const int stride = cairo_image_surface_get_stride(canvas.surface.get());
    auto argbAt = [](int x, int y) {
      const std::uint32_t alpha = 0x80u + std::uint32_t(x), red = 0x10u + std::uint32_t(y);
      const std::uint32_t green = 0x40u + std::uint32_t(x), blue = 0x70u + std::uint32_t(x + y);
      return std::array<std::uint32_t, 4>{red, green, blue, alpha};
    };
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < width; ++x) {
        const auto [red, green, blue, alpha] = argbAt(x, y);
        const std::uint32_t word = alpha << 24 | red << 16 | green << 8 | blue;
        std::memcpy(data + std::size_t(y) * stride + std::size_t(x) * 4, &word, 4);
      }
    }
    cairo_surface_mark_dirty(canvas.surface.get());
    const Image image = ImageFromSurface(canvas.surface.get());
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* pixel = image.Row(y) + std::ptrdiff_t{x} * 4;
        const auto want = argbAt(x, y);
        EXPECT_EQ((std::array<std::uint32_t, 4>{pixel[0], pixel[1], pixel[2], pixel[3]}), want)
            << "width " << width << " at " << x << "," << y;
      }
    }
  }
}

// Canvases of every size start clear, also after a canvas before them was painted and let go; and two open at once,
// small or large, keep their own pixels.
TEST(CairoImage, CanvasesStartClearAndKeepTheirOwnPixels) {
  auto paint = [](const CairoCanvas& canvas, double red) {
    cairo_set_source_rgba(canvas.cairo.get(), red, 0.5, 0.25, 1.0);
    cairo_paint(canvas.cairo.get());
  };
  auto clear = [](const Image& image) {
    for (const std::uint8_t byte : image.pixels)
      if (byte != 0) return false;
    return true;
  };
  for (const int side : {3, 64, 300, 700}) {
    {
      const CairoCanvas painted = MakeCairoCanvas(side + 5, side);
      paint(painted, 1.0);
    }
    {
      const CairoCanvas fresh = MakeCairoCanvas(side, side + 2);
      EXPECT_TRUE(clear(ImageFromSurface(fresh.surface.get()))) << side;
    }

    const CairoCanvas first = MakeCairoCanvas(side, side);
    const CairoCanvas second = MakeCairoCanvas(side, side);
    paint(first, 1.0);
    EXPECT_TRUE(clear(ImageFromSurface(second.surface.get()))) << side;
    paint(second, 0.0);
    const Image firstImage = ImageFromSurface(first.surface.get());
    const Image secondImage = ImageFromSurface(second.surface.get());
    EXPECT_EQ(firstImage.Row(side - 1)[std::ptrdiff_t{side - 1} * 4], 255) << side;
    EXPECT_EQ(secondImage.Row(side - 1)[std::ptrdiff_t{side - 1} * 4], 0) << side;
  }
}

// Drawn straight into an image, a drawing comes out with the same bytes as drawn on a canvas and copied, at widths
// that take either way of turning the words; no size or a size cairo refuses gives an empty image.
TEST(CairoImage, ImageCanvasGivesTheCanvasPixels) {
  auto draw = [](cairo_t* cairo, int width) {
    cairo_set_source_rgba(cairo, 0.9, 0.3, 0.1, 0.7);
    cairo_arc(cairo, width / 2.0, 20.0, 17.3, 0.0, 6.0);
    cairo_fill(cairo);
    cairo_set_source_rgba(cairo, 0.1, 0.5, 0.8, 1.0);
    cairo_rectangle(cairo, 0.5, 2.25, width * 0.6, 9.5);
    cairo_fill(cairo);
  };
  for (const int width : {1, 3, 7, 40, 301}) {
    const CairoCanvas canvas = MakeCairoCanvas(width, 41);
    draw(canvas.cairo.get(), width);
    const Image copied = ImageFromSurface(canvas.surface.get());
    ImageCanvas direct(width, 41);
    draw(direct.cairo(), width);
    const Image drawn = direct.Finish();
    EXPECT_EQ(drawn.width, width);
    EXPECT_EQ(drawn.height, 41);
    EXPECT_EQ(drawn.pixels, copied.pixels) << width;
  }
  EXPECT_TRUE(ImageCanvas(0, 5).Finish().Empty());
  EXPECT_TRUE(ImageCanvas(40000, 1).Finish().Empty());
}

}  // namespace
}  // namespace tessarel
