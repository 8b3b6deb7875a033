#include "engine/ui/raw_image.h"

#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/scene/fields.h"

namespace tessarel::ui {

void RawImage::Describe(Type<RawImage>& type) { type.Base<Graphic>(); }

void RawImage::SetRenderTarget(const std::shared_ptr<const RenderTarget>& target) {
  // Shares the target's life: the texture reads as gone once the target is.
  texture_ = target ? std::shared_ptr<const Texture>(target, &target->ColourTexture()) : nullptr;
  picture_.reset();
}

void RawImage::SetPicture(std::shared_ptr<const tessarel::Image> picture) {
  picture_ = std::move(picture);
  texture_.reset();
}

void RawImage::AddItems(DrawSink& sink) {
  if (picture_) {
    sink.Add(node().LocalRect(), color_, picture_);
  } else if (auto texture = texture_.lock()) {
    sink.Add(node().LocalRect(), color_, texture);
  }
}

TESSAREL_REGISTER(RawImage);

}  // namespace tessarel::ui
