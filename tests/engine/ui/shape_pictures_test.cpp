#include "engine/ui/shape_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/text/cairo_image.h"
#include "engine/ui/rounded_box.h"

// Shapes are drawn in white and greys so that a tint colours them: the pixels must say so in our byte order (red,
// green, blue, alpha; premultiplied), whichever way they were drawn.

namespace tessarel::ui {
namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel At(const tessarel::Image& image, int x, int y) {
  const std::uint8_t* p = image.Row(y) + std::size_t(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Every pixel a grey no brighter than its own alpha: nothing coloured and nothing out of premultiplied range.
void ExpectGreys(const tessarel::Image& image) {
  int bad = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Pixel p = At(image, x, y);
      if (p.r != p.g || p.g != p.b || p.r > p.a) ++bad;
    }
  EXPECT_EQ(bad, 0);
}

TEST(ShapePictures, RoundedBoxesAreWhiteFacesOverGreyLipsWithClearCorners) {
  struct Case {
    int width, height, radius, lip;
    bool pressed;
  };
  const int shade = int(std::lround(ui::RoundedBox::kLipShade * 255));
  for (const Case c : {Case{480, 520, 28, 8, false}, Case{157, 61, 20, 0, false}, Case{33, 17, 9, 4, true},
                       Case{1, 1, 0, 0, false}, Case{301, 90, 45, 12, false}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " r" << c.radius << " lip " << c.lip);
    ui::ShapePictures shapes;
    const auto image = shapes.RoundedBox({c.width, c.height}, c.radius, c.lip, c.pressed);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, c.width);
    ASSERT_EQ(image->height, c.height);
    ExpectGreys(*image);
    const Pixel middle = At(*image, c.width / 2, c.height / 2);
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.a, 255);
    if (c.radius > 2) {
      EXPECT_EQ(At(*image, 0, 0).a, 0);
    }
    if (c.lip > 1 && !c.pressed) {
      const Pixel lip = At(*image, c.width / 2, c.height - 1);
      EXPECT_EQ(lip.a, 255);
      EXPECT_EQ(lip.r, shade);
    }
    // The same measures give the same image.
    EXPECT_EQ(shapes.RoundedBox({c.width, c.height}, c.radius, c.lip, c.pressed), image);
  }
}

TEST(ShapePictures, SoftEllipseFadesFromAWhiteMiddleToAClearEdge) {
  ui::ShapePictures shapes;
  const auto image = shapes.SoftEllipse({121, 64});
  ASSERT_TRUE(image);
  ExpectGreys(*image);
  const Pixel middle = At(*image, 60, 32);
  EXPECT_GE(middle.a, 250);
  EXPECT_EQ(middle.r, middle.a);
  EXPECT_EQ(At(*image, 0, 0).a, 0);
  EXPECT_LT(At(*image, 60, 1).a, middle.a / 2);
}

// The box drawn whole by cairo: a face of the full width with four quarter-circle corners, and the grey lip below it.
tessarel::Image WholeBox(glm::ivec2 size, int radius, int lip, bool pressed) {
  CairoCanvas canvas = MakeCairoCanvas(size.x, size.y);
  cairo_t* cairo = canvas.cairo.get();
  lip = std::clamp(lip, 0, size.y - 1);
  const double face = size.y - lip;
  auto rounded = [&](double top) {
    const double r = std::clamp(double(radius), 0.0, std::min(double(size.x), face) / 2);
    const double right = size.x, bottom = top + face;
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, right - r, top + r, r, -M_PI / 2, 0);
    cairo_arc(cairo, right - r, bottom - r, r, 0, M_PI / 2);
    cairo_arc(cairo, r, bottom - r, r, M_PI / 2, M_PI);
    cairo_arc(cairo, r, top + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo);
    cairo_fill(cairo);
  };
  if (lip > 0 && !pressed) {
    const double shade = RoundedBox::kLipShade;
    cairo_set_source_rgba(cairo, shade, shade, shade, 1.0);
    rounded(lip);
  }
  cairo_set_source_rgba(cairo, 1.0, 1.0, 1.0, 1.0);
  rounded(pressed ? lip : 0);
  return ImageFromSurface(canvas.surface.get());
}

// Large boxes are drawn with the stretches between their corners repeated from one row and one column: pixel for
// pixel the box cairo draws whole, with and without a lip, pressed, with corners clamped to the box, tall, wide and
// too small to cut.
TEST(ShapePictures, RoundedBoxesArePixelForPixelTheWholeDrawing) {
  struct Case {
    glm::ivec2 size;
    int radius, lip;
    bool pressed;
  };
  const Case cases[] = {
      {{1000, 1110}, 48, 0, false}, {{900, 1100}, 64, 18, false}, {{900, 1100}, 64, 18, true},
      {{117, 117}, 59, 0, false},   {{300, 250}, 44, 14, false},  {{301, 777}, 150, 13, false},
      {{64, 400}, 500, 9, false},   {{640, 120}, 40, 12, true},   {{7, 300}, 3, 299, false},
      {{200, 90}, 0, 0, false},     {{960, 500}, 48, 14, false},  {{440, 147}, 33, 11, true},
      {{1080, 40}, 20, 0, false},   {{90, 90}, 12, 4, false},
  };
  for (const Case& c : cases) {
    ShapePictures shapes;
    const auto drawn = shapes.RoundedBox(c.size, c.radius, c.lip, c.pressed);
    const tessarel::Image whole = WholeBox(c.size, c.radius, c.lip, c.pressed);
    ASSERT_EQ(drawn->width, whole.width);
    ASSERT_EQ(drawn->height, whole.height);
    EXPECT_TRUE(drawn->pixels == whole.pixels)
        << c.size.x << "x" << c.size.y << " radius " << c.radius << " lip " << c.lip << " pressed " << c.pressed;
  }
}

// A box evicted while nothing else holds it lends its pixels to the next box of about its size, which is still pixel
// for pixel the box drawn afresh (drawn whole, and cut at its middle); a box that is still shown keeps its own.
TEST(ShapePictures, BoxesAreDrawnIntoThePixelsOfEvictedOnesThatNothingHolds) {
  const glm::ivec2 size{400, 400};  // 640,000 bytes: four of them fit the budget, and one more is kept
  auto fresh = [&](int radius) { return ShapePictures().RoundedBox(size, radius, 0, false)->pixels; };
  ShapePictures shapes(2'800'000);
  auto evicted = shapes.RoundedBox(size, 10, 0, false);
  const std::uint8_t* lent = evicted->pixels.data();
  evicted.reset();
  const auto shown = shapes.RoundedBox(size, 20, 0, false);
  shapes.RoundedBox(size, 30, 0, false);
  shapes.RoundedBox(size, 40, 0, false);

  const auto round = shapes.RoundedBox(size, 200, 0, false);  // evicts the first, whose pixels it takes
  EXPECT_EQ(round->pixels.data(), lent);
  EXPECT_TRUE(round->pixels == fresh(200));

  const auto next = shapes.RoundedBox(size, 50, 0, false);  // evicts the one shown, which keeps its pixels
  EXPECT_NE(next->pixels.data(), shown->pixels.data());
  EXPECT_TRUE(shown->pixels == fresh(20));
  EXPECT_TRUE(next->pixels == fresh(50));

  const auto cut = shapes.RoundedBox(size, 60, 0, false);  // evicts the third, drawn again in its pixels
  EXPECT_TRUE(cut->pixels == fresh(60));
  EXPECT_EQ(shapes.Count(), 4u);
}

}  // namespace
}  // namespace tessarel::ui
