#include "engine/ui/shape_pictures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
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
// `pixels` is a buffer to draw into, whatever it holds.
template <class Draw>
tessarel::Image DrawShape(glm::ivec2 size, std::vector<std::uint8_t> pixels, Draw&& draw) {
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
  image.pixels = std::move(pixels);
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

/// The box's faces drawn `cut` rows shorter and `narrower` columns narrower than `size` says: what is left out lies
/// between the corners.
tessarel::Image DrawRoundedBoxShortened(glm::ivec2 size, int radius, int lip, bool pressed, int cut, int narrower,
                                        std::vector<std::uint8_t> pixels) {
  const int width = size.x - narrower;
  return DrawShape({width, size.y - cut}, std::move(pixels), [&](cairo_t* cairo) {
    const double face = size.y - lip - cut;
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

// Between its corners a box is the same row over and over (its faces span the full width there, white over any
// lip), and across, the same column: every edge there lies on whole pixels. A large box is drawn with those
// stretches cut down to one row and one column, which are then repeated, so that cairo fills and clears only the
// corners and the copy out of cairo covers those alone; the pixels are the same, since the shapes beyond a cut only
// move by whole pixels.
tessarel::Image DrawRoundedBox(glm::ivec2 size, int radius, int lip, bool pressed, std::vector<std::uint8_t> pixels) {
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
  const int cut = std::max(endRow - firstRow - 1, 0);
  const int narrower = std::max(endColumn - firstColumn - 1, 0);
  if (cut < kWorthCutting && narrower < kWorthCutting)
    return DrawRoundedBoxShortened(size, radius, lip, pressed, 0, 0, std::move(pixels));
  const tessarel::Image small = DrawRoundedBoxShortened(size, radius, lip, pressed, cut, narrower, {});
  if (small.Empty()) return tessarel::Image{};
  tessarel::Image image{.width = size.x, .height = size.y, .pixels = std::move(pixels)};
  const std::size_t rowBytes = std::size_t(size.x) * 4;
  image.pixels.clear();
  image.pixels.reserve(rowBytes * std::size_t(size.y));
  // A row of the small picture widened: its left part up to the kept column, that column again, and the rest.
  std::vector<std::uint8_t> wide(rowBytes);
  auto widen = [&](int row) -> const std::uint8_t* {
    const std::uint8_t* from = small.Row(row);
    if (narrower == 0) return from;
    const std::size_t left = std::size_t(firstColumn + 1) * 4;
    std::memcpy(wide.data(), from, left);
    std::uint32_t middle;
    std::memcpy(&middle, from + std::size_t(firstColumn) * 4, 4);
    for (int column = 0; column < narrower; ++column)
      std::memcpy(wide.data() + left + std::size_t(column) * 4, &middle, 4);
    std::memcpy(wide.data() + left + std::size_t(narrower) * 4, from + left, std::size_t(small.width) * 4 - left);
    return wide.data();
  };
  for (int row = 0; row < small.height; ++row) {
    const std::uint8_t* widened = widen(row);
    const int times = row == firstRow ? cut + 1 : 1;
    for (int again = 0; again < times; ++again) image.pixels.insert(image.pixels.end(), widened, widened + rowBytes);
  }
  return image;
}

tessarel::Image DrawSoftEllipse(glm::ivec2 size, std::vector<std::uint8_t> pixels) {
  return DrawShape(size, std::move(pixels), [&](cairo_t* cairo) {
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

ShapePictures::ShapePictures(std::size_t budgetBytes) : images_(budgetBytes), spareBudget_(budgetBytes / 4) {}

template <class Draw>
std::shared_ptr<const tessarel::Image> ShapePictures::Held(const Key& key, Draw&& draw) {
  if (const auto* held = images_.Find(key)) return *held;
  ++drawn_;
  const std::size_t bytes = std::size_t(std::max(key.width, 0)) * std::size_t(std::max(key.height, 0)) * 4;
  MakeRoom(bytes);
  auto image = std::make_shared<tessarel::Image>(draw(TakeSpare(bytes)));
  const std::size_t cost = image->pixels.capacity();
  return images_.Insert(key, std::move(image), cost);
}

void ShapePictures::MakeRoom(std::size_t bytes) {
  while (images_.Count() > 0 && images_.Cost() + bytes > images_.Budget()) {
    const std::shared_ptr<tessarel::Image> evicted = images_.TakeOldest();
    if (evicted.use_count() == 1) Spare(std::move(evicted->pixels));
  }
}

void ShapePictures::Spare(Pixels&& pixels) {
  // Smaller buffers come from the allocator's heap, already in memory (see Host::Create).
  constexpr std::size_t kWorthKeeping = std::size_t{128} << 10;
  if (pixels.capacity() < kWorthKeeping || pixels.capacity() > spareBudget_) return;
  spareBytes_ += pixels.capacity();
  spares_.push_back(std::move(pixels));
  while (spareBytes_ > spareBudget_) {
    spareBytes_ -= spares_.front().capacity();
    spares_.erase(spares_.begin());
  }
}

ShapePictures::Pixels ShapePictures::TakeSpare(std::size_t bytes) {
  auto best = spares_.end();
  for (auto spare = spares_.begin(); spare != spares_.end(); ++spare)
    if (spare->capacity() >= bytes && spare->capacity() <= bytes + bytes / 4 &&
        (best == spares_.end() || spare->capacity() < best->capacity()))
      best = spare;
  if (best == spares_.end()) return {};
  Pixels pixels = std::move(*best);
  spares_.erase(best);
  spareBytes_ -= pixels.capacity();
  return pixels;
}

std::shared_ptr<const tessarel::Image> ShapePictures::RoundedBox(glm::ivec2 size, int radius, int lip, bool pressed) {
  const Key key{kRoundedBox, size.x, size.y, radius, lip, pressed};
  return Held(key, [&](Pixels pixels) { return DrawRoundedBox(size, radius, lip, pressed, std::move(pixels)); });
}

std::shared_ptr<const tessarel::Image> ShapePictures::SoftEllipse(glm::ivec2 size) {
  return Held(Key{kSoftEllipse, size.x, size.y},
              [&](Pixels pixels) { return DrawSoftEllipse(size, std::move(pixels)); });
}

}  // namespace tessarel::ui
