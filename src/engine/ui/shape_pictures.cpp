#include "engine/ui/shape_pictures.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/text/cairo_image.h"
#include "engine/ui/rounded_box.h"

namespace tessarel::ui {
namespace {

enum ShapeKind { kRoundedBox = 1, kSoftEllipse = 2 };

void RoundedRectangle(cairo_t* cairo, double x, double y, double width, double height, double radius) {
  radius = std::clamp(radius, 0.0, std::min(width, height) / 2);
  const double right = x + width, bottom = y + height;
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, right - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cairo, right - radius, bottom - radius, radius, 0, M_PI / 2);
  cairo_arc(cairo, x + radius, bottom - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cairo, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cairo);
}

// Shapes are white and greys, whose red and blue are the same: cairo's pixel words (premultiplied, native-endian)
// then hold the bytes of ours wherever the processor is little-endian, so they are drawn straight into the image,
// cleared as it is made, with no canvas of their own to clear and copy from. Elsewhere they go through a canvas.
template <class Draw>
tessarel::Image DrawShape(glm::ivec2 size, Draw&& draw) {
  const bool direct = std::endian::native == std::endian::little && size.x > 0 && size.y > 0 &&
                      cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, size.x) == size.x * 4;
  if (!direct) {
    CairoCanvas canvas = MakeCairoCanvas(size.x, size.y);
    draw(canvas.cairo.get());
    return ImageFromSurface(canvas.surface.get());
  }
  tessarel::Image image;
  image.width = size.x;
  image.height = size.y;
  image.pixels.resize(std::size_t(size.x) * std::size_t(size.y) * 4);
  const CairoSurfacePtr surface(
      cairo_image_surface_create_for_data(image.pixels.data(), CAIRO_FORMAT_ARGB32, size.x, size.y, size.x * 4));
  const CairoPtr cairo(cairo_create(surface.get()));
  draw(cairo.get());
  cairo_surface_flush(surface.get());
  if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return tessarel::Image{};
  return image;
}

tessarel::Image DrawRoundedBox(glm::ivec2 size, int radius, int lip, bool pressed) {
  return DrawShape(size, [&](cairo_t* cairo) {
    lip = std::clamp(lip, 0, size.y - 1);
    const double face = size.y - lip;
    if (lip > 0 && !pressed) {
      const double shade = RoundedBox::kLipShade;
      cairo_set_source_rgba(cairo, shade, shade, shade, 1.0);
      RoundedRectangle(cairo, 0, lip, size.x, face, radius);
      cairo_fill(cairo);
    }
    cairo_set_source_rgba(cairo, 1.0, 1.0, 1.0, 1.0);
    RoundedRectangle(cairo, 0, pressed ? lip : 0, size.x, face, radius);
    cairo_fill(cairo);
  });
}

tessarel::Image DrawSoftEllipse(glm::ivec2 size) {
  return DrawShape(size, [&](cairo_t* cairo) {
    cairo_translate(cairo, size.x / 2.0, size.y / 2.0);
    cairo_scale(cairo, size.x / 2.0, size.y / 2.0);
    cairo_pattern_t* gradient = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(gradient, 0.55, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cairo, gradient);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cairo);
    cairo_pattern_destroy(gradient);
  });
}

}  // namespace

std::size_t ShapePictures::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::size_t(key.kind);
  for (const int part : {key.width, key.height, key.radius, key.lip, int(key.pressed)})
    hash = hash * 0x100000001b3ULL ^ std::size_t(part);
  return hash;
}

ShapePictures::ShapePictures(std::size_t budgetBytes) : images_(budgetBytes) {}

template <class Draw>
std::shared_ptr<const tessarel::Image> ShapePictures::Held(const Key& key, Draw&& draw) {
  if (const auto* held = images_.Find(key)) return *held;
  ++drawn_;
  auto image = std::make_shared<const tessarel::Image>(draw());
  const std::size_t bytes = image->pixels.size();
  return images_.Insert(key, std::move(image), bytes);
}

std::shared_ptr<const tessarel::Image> ShapePictures::RoundedBox(glm::ivec2 size, int radius, int lip, bool pressed) {
  const Key key{kRoundedBox, size.x, size.y, radius, lip, pressed};
  return Held(key, [&] { return DrawRoundedBox(size, radius, lip, pressed); });
}

std::shared_ptr<const tessarel::Image> ShapePictures::SoftEllipse(glm::ivec2 size) {
  return Held(Key{kSoftEllipse, size.x, size.y}, [&] { return DrawSoftEllipse(size); });
}

}  // namespace tessarel::ui
