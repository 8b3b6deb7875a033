#include "core/graphics/rectangle_creator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/offscreen_context.h"
#include "engine/render/texture.h"

namespace tessarel {

// Printed as (r, g, b, a) when a comparison fails.
void PrintTo(const Color32& c, std::ostream* out) {
  *out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

namespace {

constexpr Color32 kFill{10, 20, 30, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kClear{0, 0, 0, 0};

struct Shape {
  int width = 64;
  int height = 48;
  int thickness = 4;
  int radius = 8;
  int shadow = 0;
  std::vector<Color32> background{kFill};
  std::vector<Color32> border{kRed};
  float initialShadow = 0.5f;
  float finalShadow = 0.1f;

  Picture32 Paint() const {
    return RectangleCreator::PaintRoundedRectangle(width, height, thickness, radius, shadow, background, border,
                                                   initialShadow, finalShadow);
  }
};

std::string ErrorOf(const Shape& shape) {
  try {
    shape.Paint();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no error";
}

TEST(RectangleCreatorTest, ArgumentsAreCheckedInOrderWithTheirMessages) {
  struct Case {
    Shape shape;
    std::string message;
  };
  Shape allWrong;
  allWrong.background.clear();
  allWrong.border.clear();
  allWrong.radius = 0;
  allWrong.thickness = 0;
  Shape noBorder = allWrong;
  noBorder.background = {kFill};
  Shape noRadius = noBorder;
  noRadius.border = {kRed};
  Shape noThickness = noRadius;
  noThickness.radius = 8;
  Shape tooThick;
  tooThick.width = 100;
  tooThick.height = 50;
  tooThick.thickness = 10;
  tooThick.radius = 16;
  tooThick.shadow = 99;
  Shape tooNarrow;
  tooNarrow.width = 23;  // 11 < 12
  Shape deepShadow;
  deepShadow.shadow = 9;
  Shape negativeSize;
  negativeSize.width = -64;

  const std::vector<Case> cases = {
      {allWrong, "Must define at least one background color (up to four)."},
      {noBorder, "Must define at least one border color (up to three)."},
      {noRadius, "Must define a border radius (rounds off edges)."},
      {noThickness, "Must define border thikness."},
      // 50 / 2 = 25 is below 10 + 16; this comes before the shadow rule.
      {tooThick, "Border will be too thick and/or rounded to fit on the texture."},
      {tooNarrow, "Border will be too thick and/or rounded to fit on the texture."},
      {negativeSize, "Border will be too thick and/or rounded to fit on the texture."},
      {deepShadow,
       "Border shadow must be lesser in magnitude than the border radius (suggeted: shadow <= 0.25 * radius)."},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.shape), c.message);

  Shape exactFit;
  exactFit.width = 24;
  exactFit.height = 25;
  exactFit.shadow = 8;
  EXPECT_EQ(ErrorOf(exactFit), "no error");
}

TEST(RectangleCreatorTest, OneBorderColourOutlineAndTransparentCorners) {
  // thickness 4 + radius 8: the border runs 9 < distance <= 13 from the inner edge at 12 pixels in.
  const Picture32 picture = Shape{}.Paint();
  ASSERT_EQ(picture.pixels.size(), 64u * 48u);
  EXPECT_EQ(picture.At(32, 24), kFill);
  EXPECT_EQ(picture.At(32, 0), kRed);   // distance 12 from (32, 12)
  EXPECT_EQ(picture.At(32, 2), kRed);   // 10
  EXPECT_EQ(picture.At(32, 3), kFill);  // 9: just inside the border
  EXPECT_EQ(picture.At(0, 24), kRed);
  EXPECT_EQ(picture.At(63, 24), kRed);
  EXPECT_EQ(picture.At(32, 47), kRed);
  // Corners are measured from the corner centre (12, 12): beyond 13 lies outside the outline.
  EXPECT_EQ(picture.At(0, 0), kClear);
  EXPECT_EQ(picture.At(2, 2), kClear);
  EXPECT_EQ(picture.At(4, 4), kRed);  // 11.3
  EXPECT_EQ(picture.At(63, 47), kClear);
  // The inner rectangle's upper edges keep the background.
  EXPECT_EQ(picture.At(52, 24), kFill);
}

TEST(RectangleCreatorTest, ThreeBorderColoursRunFromInnerToOuterEdge) {
  Shape shape;
  shape.thickness = 8;
  shape.radius = 8;
  shape.border = {kRed, kGreen, kBlue};
  // Distances from (32, 16) along the top edge: 16 - y. The inner half blends blue to green, the outer green to red.
  const Picture32 picture = shape.Paint();
  EXPECT_EQ(picture.At(32, 6), (Color32{0, 127, 127, 255}));  // 10: half way through the inner half
  EXPECT_EQ(picture.At(32, 4), kGreen);                       // 12: the middle
  EXPECT_EQ(picture.At(32, 2), (Color32{127, 127, 0, 255}));  // 14
  EXPECT_EQ(picture.At(32, 0), kRed);                         // 16: the outer edge

  shape.border = {kRed, kGreen};
  EXPECT_EQ(shape.Paint().At(32, 6), kRed);  // two colours: the first only
}

TEST(RectangleCreatorTest, InnerShadowDarkensTowardTheBorder) {
  Shape shape;
  shape.shadow = 2;
  shape.initialShadow = 0.75f;
  shape.finalShadow = 0.25f;
  shape.background = {Color32{200, 100, 50, 255}};
  // Shadow where 7 < distance <= 9; along the top edge the distance from (32, 12) is 12 - y. The intensity is
  // (0.75 - 0.25) x (distance - 6) / 2 + 0.25.
  const Picture32 picture = shape.Paint();
  EXPECT_EQ(picture.At(32, 4), (Color32{50, 25, 12, 255}));    // 8: 0.75
  EXPECT_EQ(picture.At(32, 3), (Color32{0, 0, 0, 255}));       // 9: 1
  EXPECT_EQ(picture.At(32, 5), (Color32{200, 100, 50, 255}));  // 7: no shadow
}

TEST(RectangleCreatorTest, BackgroundGradients) {
  Shape shape;
  shape.width = 65;  // so that x / (width - 1) is exact at x = 16
  shape.height = 33;
  const Color32 black{0, 0, 0, 255};
  const Color32 red{200, 0, 0, 255};
  const Color32 yellow{200, 200, 0, 255};
  const Color32 white{200, 200, 200, 255};

  shape.background = {black, red};
  EXPECT_EQ(shape.Paint().At(16, 16), (Color32{50, 0, 0, 255}));
  EXPECT_EQ(shape.Paint().At(16, 20), (Color32{50, 0, 0, 255}));  // left to right only

  // At (16, 16): fx = 0.25, fy = 16 / 32 = 0.5, and the first pair's fraction 16 / 64 = 0.25 (over the width).
  shape.background = {black, red, yellow};
  EXPECT_EQ(shape.Paint().At(16, 16), (Color32{87, 25, 0, 255}));
  shape.background = {black, red, yellow, white};
  EXPECT_EQ(shape.Paint().At(16, 16), (Color32{87, 50, 25, 255}));
  shape.background = {black, red, yellow, white, kFill};
  EXPECT_EQ(shape.Paint().At(16, 16), black);
}

TEST(RectangleCreatorTest, DarkenAndBlendClampAndTruncate) {
  const Color32 grey{100, 100, 100, 0};
  EXPECT_EQ(RectangleCreator::DarkenColor(grey, 0.5f), (Color32{50, 50, 50, 127}));
  EXPECT_EQ(RectangleCreator::DarkenColor(grey, 2.0f), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(RectangleCreator::DarkenColor(grey, -1.0f), grey);
  EXPECT_EQ(Blend({0, 0, 0, 0}, {255, 255, 255, 255}, 0.999f), (Color32{254, 254, 254, 254}));
}

TEST(RectangleCreatorTest, ImageRowsRunFromTheTopAndArePremultiplied) {
  Picture32 picture{1, 2, {Color32{200, 100, 0, 128}, Color32{1, 2, 3, 255}}};
  const Image image = picture.ToImage();
  ASSERT_EQ(image.pixels.size(), 8u);
  // Picture row 0 is the bottom, so it is the image's last row.
  EXPECT_EQ(std::vector<int>(image.Row(1), image.Row(1) + 4), (std::vector<int>{100, 50, 0, 128}));
  EXPECT_EQ(std::vector<int>(image.Row(0), image.Row(0) + 4), (std::vector<int>{1, 2, 3, 255}));
}

TEST(RectangleCreatorTest, TextureHasThePictureSize) {
  std::string error;
  auto context = OffscreenContext::Create(error);
  ASSERT_TRUE(context) << error;
  const std::vector<Color32> background{kFill};
  const std::vector<Color32> border{kRed};
  Texture texture = RectangleCreator::CreateRoundedRectangleTexture(64, 48, 4, 8, 0, background, border, 0.5f, 0.1f);
  EXPECT_TRUE(texture.Valid());
  EXPECT_EQ(texture.Width(), 64);
  EXPECT_EQ(texture.Height(), 48);
  texture.Release();
}

}  // namespace
}  // namespace tessarel
