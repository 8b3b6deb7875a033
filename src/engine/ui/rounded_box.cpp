#include "engine/ui/rounded_box.h"

#include "engine/scene/fields.h"
#include "engine/scene/scale_heading.h"
#include "engine/ui/render_system.h"
#include "engine/ui/shape_pictures.h"

namespace tessarel::ui {

void RoundedBox::Describe(Type<RoundedBox>& type) {
  type.Base<Graphic>();
  type.Field("radius", &RoundedBox::radius_);
  type.Field("lip", &RoundedBox::lip_);
  type.Field("pressed", &RoundedBox::pressed_);
}

void RoundedBox::AddItems(DrawSink& sink) {
  const Rect rect = node().LocalRect();
  const glm::vec2 shown = sink.PixelSize(rect.size);
  if (shown.x < 0.5f || shown.y < 0.5f) return;
  const bool same = shownRadius_ == radius_ && shownLip_ == lip_ && shownPressed_ == pressed_;
  if (!pixels_ || !same || !raster_.Covers(shown)) {
    // Pixels let go while hidden are asked for at the size they had, which the cache may still hold.
    const glm::ivec2 pixels = same && raster_.Covers(shown) ? raster_.held() : PixelsFor(SettlingPixels(node(), shown));
    // Corners and lip keep their proportion to the box as rasterised.
    const glm::vec2 pixelSize(pixels);
    const float scale = std::min(pixelSize.x / std::abs(rect.size.x), pixelSize.y / std::abs(rect.size.y));
    pixels_ = sink.system().shapes().RoundedBox(pixels, int(std::lround(std::max(radius_, 0.0f) * scale)),
                                                int(std::lround(std::max(lip_, 0.0f) * scale)), pressed_);
    raster_.Set(pixels);
    shownRadius_ = radius_;
    shownLip_ = lip_;
    shownPressed_ = pressed_;
  }
  sink.Add(rect, color_, pixels_);
}

float RoundedBox::AlphaAt(glm::vec2 localPoint) const {
  const Rect rect = node().LocalRect();
  const float radius = std::clamp(radius_, 0.0f, std::min(rect.size.x, rect.size.y) / 2);
  const glm::vec2 inner = glm::clamp(localPoint, rect.min + radius, rect.max() - radius);
  const glm::vec2 off = localPoint - inner;
  return off.x * off.x + off.y * off.y <= radius * radius ? 1.0f : 0.0f;
}

TESSAREL_REGISTER(RoundedBox);

}  // namespace tessarel::ui
