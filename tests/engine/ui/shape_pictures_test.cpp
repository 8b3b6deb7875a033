#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/ui/rounded_box.h"
#include "engine/ui/shape_pictures.h"

// Shapes are drawn in white and greys so that a tint colours them: the pixels must say so in our byte order (red,
// green, blue, alpha; premultiplied), whichever way they were drawn.

namespace tessarel::testing {
namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel At(const Image& image, int x, int y) {
  const std::uint8_t* p = image.Row(y) + std::size_t(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Every pixel a grey no brighter than its own alpha: nothing coloured and nothing out of premultiplied range.
void ExpectGreys(const Image& image) {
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

}  // namespace
}  // namespace tessarel::testing
