/*
 * Draws one source over the node's rectangle: the picture in memory first, then a texture that is
 * still alive, then a render texture. Each setter defined here drops the other sources and the
 * camera, so what was set last is what shows.
 */
#include "engine/ui/raw_image.h"

#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/scene/fields.h"
#include "engine/ui/world_camera.h"

namespace tessarel::ui {

void RawImage::Describe(Type<RawImage>& type) {
  type.Base<Graphic>();
  type.Field("camera", &RawImage::camera);
  type.Field("threshold", &RawImage::threshold);
  type.Field("softness", &RawImage::softness);
}

void RawImage::SetRenderTarget(const std::shared_ptr<const RenderTarget>& target) {
  // Shares the target's life: the texture reads as gone once the target is.
  texture_ = target ? std::shared_ptr<const Texture>(target, &target->ColourTexture()) : nullptr;
  renderTexture_.reset();
  picture_.reset();
  camera = nullptr;
}

void RawImage::SetRenderTexture(const std::shared_ptr<RenderTexture>& texture) {
  renderTexture_ = texture;
  texture_.reset();
  picture_.reset();
  camera = nullptr;
}

void RawImage::SetPicture(std::shared_ptr<const tessarel::Image> picture) {
  picture_ = std::move(picture);
  texture_.reset();
  renderTexture_.reset();
  camera = nullptr;
}

void RawImage::AddItems(DrawSink& sink) {
  DrawItem* item = nullptr;
  // While a camera is set, its target texture stands in for renderTexture_, even when the camera
  // has none.
  const WorldCamera* filming = camera.Get();
  if (picture_) {
    item = &sink.Add(node().LocalRect(), color_, picture_);
  } else if (auto texture = texture_.lock()) {
    item = &sink.Add(node().LocalRect(), color_, texture);
  } else if (auto target = filming ? filming->targetTexture : renderTexture_.lock(); target && !target->released()) {
    // The colour texture is missing until the target is first allocated, and nothing is added
    // until then.
    if (auto colour = target->ColourTexture()) item = &sink.Add(node().LocalRect(), color_, colour);
  }
  // At threshold 0 the item is drawn as a plain tinted texture. A negative softness counts as 0, a
  // hard edge.
  if (item && threshold > 0) item->coverage = Coverage{threshold, std::max(softness, 0.0f)};
}

TESSAREL_REGISTER(RawImage);

}  // namespace tessarel::ui
