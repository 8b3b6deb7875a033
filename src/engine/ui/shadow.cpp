#include "engine/ui/shadow.h"

#include "engine/scene/fields.h"
#include "engine/scene/scale_heading.h"
#include "engine/text/text_style.h"
#include "engine/ui/render_system.h"
#include "engine/ui/shape_pictures.h"

namespace tessarel::ui {
namespace {

// A soft blur loses nothing at half resolution, and costs a quarter of the pixels.
constexpr float kResolution = 0.5f;

}  // namespace

Shadow::Shadow() {
  color_ = Color{kInkColour.r, kInkColour.g, kInkColour.b, 0.18f};
  raycastTarget = false;
}

void Shadow::Describe(Type<Shadow>& type) {
  type.Base<Graphic>();
  type.Field("width", &Shadow::width_);
  type.Field("height", &Shadow::height_);
}

Rect Shadow::Area(const Rect& rect) const {
  const glm::vec2 size(rect.size.x * width_, rect.size.x * width_ * height_);
  return {glm::vec2(rect.center().x, rect.min.y) - size * 0.5f, size};
}

void Shadow::AddItems(DrawSink& sink) {
  const Rect area = Area(node().LocalRect());
  const glm::vec2 shown = sink.PixelSize(area.size) * kResolution;
  if (shown.x < 0.5f || shown.y < 0.5f) return;
  const bool covered = raster_.Covers(shown, node());
  if (!pixels_ || !covered) {
    // Pixels let go while hidden are asked for at the size they had, which the cache may still hold.
    const glm::ivec2 pixels = covered ? raster_.held() : PixelsFor(SettlingPixels(node(), shown));
    pixels_ = sink.system().shapes().SoftEllipse(pixels);
    raster_.Set(pixels);
  }
  sink.Add(area, color_, pixels_);
}

}  // namespace tessarel::ui
