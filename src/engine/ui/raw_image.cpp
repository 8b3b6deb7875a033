#include "engine/ui/raw_image.h"

#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/scene/fields.h"
#include "engine/ui/world_camera.h"

namespace tessarel::ui {

void RawImage::Describe(Type<RawImage>& type) { type.Base<Graphic>(); }

void RawImage::SetRenderTarget(const std::shared_ptr<const RenderTarget>& target) {
  // Shares the target's life: the texture reads as gone once the target is.
  texture_ = target ? std::shared_ptr<const Texture>(target, &target->ColourTexture()) : nullptr;
  renderTexture_.reset();
  picture_.reset();
}

void RawImage::SetRenderTexture(const std::shared_ptr<RenderTexture>& texture) {
  renderTexture_ = texture;
  texture_.reset();
  picture_.reset();
}

void RawImage::SetPicture(std::shared_ptr<const tessarel::Image> picture) {
  picture_ = std::move(picture);
  texture_.reset();
  renderTexture_.reset();
}

void RawImage::AddItems(DrawSink& sink) {
  if (picture_) {
    sink.Add(node().LocalRect(), color_, picture_);
  } else if (auto texture = texture_.lock()) {
    sink.Add(node().LocalRect(), color_, texture);
  } else if (auto target = renderTexture_.lock(); target && !target->released()) {
    if (auto colour = target->ColourTexture()) sink.Add(node().LocalRect(), color_, colour);
  }
}

TESSAREL_REGISTER(RawImage);

}  // namespace tessarel::ui
