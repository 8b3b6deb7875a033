#include "engine/ui/shape_pictures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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
  image.pixels.assign(std::size_t(size.x) * std::size_t(size.y) * 4, 0);
  const CairoSurfacePtr surface(
      cairo_image_surface_create_for_data(image.pixels.data(), CAIRO_FORMAT_ARGB32, size.x, size.y, size.x * 4));
  const CairoPtr cairo(cairo_create(surface.get()));
  draw(cairo.get());
  cairo_surface_flush(surface.get());
  if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return tessarel::Image{};
  return image;
}

// Between its corners a box is the same row over and over (its faces span the full width there, white over any
// lip), and across, the same column: every edge there lies on whole pixels. A large box is drawn with those
// stretches cut down, so that cairo fills and clears only the corners; the pixels left are the same, since the
// shapes beyond a cut only move by whole pixels. The cut leaves the corners' rows and columns and three more between
// them: the kept one and one on either side, the same as it, so that a picture shown stretched back with linear
// filtering blends nothing else into the stretch.
struct Stretches {
  glm::ivec2 kept{0};
  glm::ivec2 cut{0};

  bool Any() const { return cut.x > 0 || cut.y > 0; }
};

Stretches RoundedBoxStretches(glm::ivec2 size, int radius, int lip, bool pressed) {
  lip = std::clamp(lip, 0, size.y - 1);
  const int face = size.y - lip;
  // The corners' size as RoundedRectangle draws them, and the rows and columns outside them, with one to spare on
  // either side.
  const int corner = int(std::ceil(std::clamp(double(radius), 0.0, std::min(size.x, face) / 2.0)));
  const int firstRow = lip + corner + 1;
  const int endRow = (pressed ? size.y : face) - corner - 1;
  const int firstColumn = corner + 1;
  const int endColumn = size.x - corner - 1;
  constexpr int kWorthCutting = 32;
  const glm::ivec2 cut(std::max(endColumn - firstColumn - 1, 0), std::max(endRow - firstRow - 1, 0));
  if (cut.x < kWorthCutting && cut.y < kWorthCutting) return {};
  return {{cut.x > 0 ? firstColumn : 0, cut.y > 0 ? firstRow : 0}, cut};
}

// A box whose whole picture is at least this large keeps its cut picture, shown stretched back: a buffer that size
// is mapped fresh from the system (Host::Create), and filling it would be mostly the kernel's page faults. A smaller
// one has its kept row and column copied back into the whole picture, from the allocator's heap, and is shown as one
// quad.
constexpr std::size_t kWorthStretching = std::size_t{128} << 10;

/// The cut picture with its kept column and row repeated over the stretches cut out: the picture of the whole box.
tessarel::Image Uncut(const tessarel::Image& small, const Stretches& stretches) {
  const glm::ivec2 size = glm::ivec2(small.width, small.height) + stretches.cut;
  tessarel::Image image{.width = size.x, .height = size.y};
  const std::size_t rowBytes = std::size_t(size.x) * 4;
  image.pixels.reserve(rowBytes * std::size_t(size.y));
  // A row of the cut picture widened: its left part up to the kept column, that column again, and the rest.
  std::vector<std::uint8_t> wide(rowBytes);
  const std::size_t left = std::size_t(stretches.kept.x + 1) * 4;
  for (int row = 0; row < small.height; ++row) {
    const std::uint8_t* from = small.Row(row);
    std::memcpy(wide.data(), from, left);
    for (int column = 0; column < stretches.cut.x; ++column)
      std::memcpy(wide.data() + left + std::size_t(column) * 4, from + left - 4, 4);
    std::memcpy(wide.data() + left + std::size_t(stretches.cut.x) * 4, from + left,
                std::size_t(small.width) * 4 - left);
    const int times = row == stretches.kept.y ? stretches.cut.y + 1 : 1;
    for (int again = 0; again < times; ++again) image.pixels.insert(image.pixels.end(), wide.begin(), wide.end());
  }
  return image;
}

/// The box's faces drawn `cut` pixels narrower and shorter than `size` says: what is left out lies between the
/// corners.
tessarel::Image DrawRoundedBox(glm::ivec2 size, int radius, int lip, bool pressed, glm::ivec2 cut) {
  lip = std::clamp(lip, 0, size.y - 1);
  const int width = size.x - cut.x;
  return DrawShape({width, size.y - cut.y}, [&](cairo_t* cairo) {
    const double face = size.y - lip - cut.y;
    if (lip > 0 && !pressed) {
      const double shade = RoundedBox::kLipShade;
      cairo_set_source_rgba(cairo, shade, shade, shade, 1.0);
      RoundedRectangle(cairo, 0, lip, width, face, radius);
      cairo_fill(cairo);
    }
    cairo_set_source_rgba(cairo, 1.0, 1.0, 1.0, 1.0);
    RoundedRectangle(cairo, 0, pressed ? lip : 0, width, face, radius);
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
  const std::size_t cost = image->pixels.capacity();
  return images_.Insert(key, std::move(image), cost);
}

BoxPicture ShapePictures::RoundedBox(glm::ivec2 size, int radius, int lip, bool pressed) {
  const Key key{kRoundedBox, size.x, size.y, radius, lip, pressed};
  const Stretches stretches = RoundedBoxStretches(size, radius, lip, pressed);
  const bool stretched = stretches.Any() && std::size_t(size.x) * std::size_t(size.y) * 4 >= kWorthStretching;
  BoxPicture box{Held(key, [&] {
    tessarel::Image drawn = DrawRoundedBox(size, radius, lip, pressed, stretches.cut);
    return stretched || !stretches.Any() || drawn.Empty() ? drawn : Uncut(drawn, stretches);
  })};
  if (stretched && !box.pixels->Empty()) {
    box.kept = stretches.kept;
    box.cut = stretches.cut;
  }
  return box;
}

std::shared_ptr<const tessarel::Image> ShapePictures::SoftEllipse(glm::ivec2 size) {
  return Held(Key{kSoftEllipse, size.x, size.y}, [&] { return DrawSoftEllipse(size); });
}

}  // namespace tessarel::ui
