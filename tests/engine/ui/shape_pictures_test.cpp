#include "engine/ui/shape_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/text/cairo_image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rounded_box.h"
#include "ui_fixture.h"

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

// A box's picture with its cut stretches put back: the kept column and row repeated, as its nine patches show it.
tessarel::Image Stretched(const BoxPicture& box) {
  const tessarel::Image& picture = *box.pixels;
  tessarel::Image whole{.width = box.Size().x, .height = box.Size().y};
  auto from = [](int at, int kept, int cut) { return at <= kept ? at : std::max(at - cut, kept); };
  for (int y = 0; y < whole.height; ++y) {
    const std::uint8_t* row = picture.Row(from(y, box.kept.y, box.cut.y));
    for (int x = 0; x < whole.width; ++x) {
      const std::uint8_t* pixel = row + std::size_t(from(x, box.kept.x, box.cut.x)) * 4;
      whole.pixels.insert(whole.pixels.end(), pixel, pixel + 4);
    }
  }
  return whole;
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
    const BoxPicture box = shapes.RoundedBox({c.width, c.height}, c.radius, c.lip, c.pressed);
    ASSERT_TRUE(box.pixels);
    const tessarel::Image whole = Stretched(box);
    const tessarel::Image* image = &whole;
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
    EXPECT_EQ(shapes.RoundedBox({c.width, c.height}, c.radius, c.lip, c.pressed).pixels, box.pixels);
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

// Boxes are drawn with the stretches between their corners cut, and large ones kept so, to be shown with their kept
// row and column repeated: pixel for pixel the box cairo draws whole, with and without a lip, pressed, with corners
// clamped to the box, tall, wide, too small to keep cut (copied back whole) and too small to cut. In a picture kept
// cut the kept column and row have one like them on either side, so that linear filtering at their centre blends
// only them.
TEST(ShapePictures, RoundedBoxesArePixelForPixelTheWholeDrawing) {
  struct Case {
    glm::ivec2 size;
    int radius, lip;
    bool pressed, cut;
  };
  const Case cases[] = {
      {{1000, 1110}, 48, 0, false, true}, {{900, 1100}, 64, 18, false, true}, {{900, 1100}, 64, 18, true, true},
      {{117, 117}, 59, 0, false, false},  {{300, 250}, 44, 14, false, true},  {{301, 777}, 150, 13, false, true},
      {{64, 400}, 500, 9, false, false},  {{640, 120}, 40, 12, true, true},   {{7, 300}, 3, 299, false, false},
      {{200, 90}, 0, 0, false, false},    {{960, 500}, 48, 14, false, true},  {{440, 147}, 33, 11, true, true},
      {{1080, 40}, 20, 0, false, true},   {{90, 90}, 12, 4, false, false},    {{50, 50}, 12, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size.x << "x" << c.size.y << " radius " << c.radius << " lip " << c.lip
                                      << " pressed " << c.pressed);
    ShapePictures shapes;
    const BoxPicture box = shapes.RoundedBox(c.size, c.radius, c.lip, c.pressed);
    const tessarel::Image whole = WholeBox(c.size, c.radius, c.lip, c.pressed);
    const tessarel::Image drawn = Stretched(box);
    ASSERT_EQ(drawn.width, whole.width);
    ASSERT_EQ(drawn.height, whole.height);
    EXPECT_TRUE(drawn.pixels == whole.pixels);
    EXPECT_EQ(box.Cut(), c.cut);
    if (!box.Cut()) continue;
    const tessarel::Image& picture = *box.pixels;
    auto column = [&](int x) {
      std::vector<std::uint8_t> pixels;
      for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* pixel = picture.Row(y) + std::size_t(x) * 4;
        pixels.insert(pixels.end(), pixel, pixel + 4);
      }
      return pixels;
    };
    auto row = [&](int y) { return std::vector<std::uint8_t>(picture.Row(y), picture.Row(y + 1)); };
    if (box.cut.x > 0) {
      EXPECT_EQ(column(box.kept.x - 1), column(box.kept.x));
      EXPECT_EQ(column(box.kept.x + 1), column(box.kept.x));
    }
    if (box.cut.y > 0) {
      EXPECT_EQ(row(box.kept.y - 1), row(box.kept.y));
      EXPECT_EQ(row(box.kept.y + 1), row(box.kept.y));
    }
  }
}

// On screen a cut box is its whole picture shown whole: straight, pressed, shown smaller than rasterised, at another
// size and under its own mask, the same node throughout, so that its patches must follow each change. Shown smaller
// than rasterised, the GPU's interpolation across a patch may differ from its interpolation across the whole box in
// the last bit of a blend: by one level at a few pixels.
class ShapesOnScreen : public tessarel::testing::UiTest {};

TEST_F(ShapesOnScreen, ACutBoxShowsThePixelsOfItsWholePicture) {
  Node& node = Box(*canvas, "Box", {13.5f, -41.25f}, {900, 1100});
  auto& box = node.Add<RoundedBox>();
  box.SetColor(Color{0.9f, 0.55f, 0.2f, 1.0f});
  auto& whole = node.Add<RawImage>();
  whole.SetColor(box.color());
  struct Case {
    const char* name;
    glm::vec2 size;
    float scale, radius, lip;
    bool pressed, masked;
    glm::ivec2 raster;  // the pixels the box is rasterised at
  };
  const Case cases[] = {
      {"straight", {900, 1100}, 1.0f, 64, 18, false, false, {900, 1100}},
      {"pressed", {900, 1100}, 1.0f, 64, 18, true, false, {900, 1100}},
      {"shown smaller", {900, 1100}, 0.7f, 64, 18, true, false, {900, 1100}},
      {"resized", {1000, 400}, 1.0f, 48, 0, false, false, {1000, 400}},
      {"masking", {1000, 400}, 1.0f, 48, 0, false, true, {1000, 400}},
  };
  Node* inside = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    node.SetSize(c.size);
    node.SetLocalScale({c.scale, c.scale, 1.0f});
    box.SetRadius(c.radius);
    box.SetLip(c.lip);
    box.SetPressed(c.pressed);
    if (c.masked && !inside) {
      node.Add<Mask>();
      inside = &Box(node, "Inside", {-300, 0}, {800, 2000});
      inside->Add<RawImage>().SetColor(Color{0.1f, 0.3f, 0.9f, 1.0f});
    }
    box.SetEnabled(true);
    whole.SetEnabled(false);
    const tessarel::Image cut = Shot();
    const BoxPicture picture = render.shapes().RoundedBox(c.raster, int(c.radius), int(c.lip), c.pressed);
    ASSERT_TRUE(picture.Cut());
    whole.SetPicture(std::make_shared<const tessarel::Image>(Stretched(picture)));
    box.SetEnabled(false);
    whole.SetEnabled(true);
    const tessarel::Image shown = Shot();
    ASSERT_EQ(cut.pixels.size(), shown.pixels.size());
    int differ = 0, most = 0;
    for (std::size_t i = 0; i < cut.pixels.size(); ++i) {
      const int by = std::abs(int(cut.pixels[i]) - int(shown.pixels[i]));
      differ += by > 0;
      most = std::max(most, by);
    }
    EXPECT_LE(most, c.scale == 1.0f ? 0 : 1);
    EXPECT_LE(differ, 20) << "by up to " << most;
  }
}

}  // namespace
}  // namespace tessarel::ui
