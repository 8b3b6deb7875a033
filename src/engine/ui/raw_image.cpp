#include "engine/ui/raw_image.h"

#include "engine/render/render_target.h"
#include "engine/scene/fields.h"

namespace tessarel::ui {

void RawImage::Describe(Type<RawImage>& type) { type.Base<Graphic>(); }

void RawImage::SetRenderTarget(const std::shared_ptr<const RenderTarget>& target) {
  // Shares the target's life: the texture reads as gone once the target is.
  texture_ = target ? std::shared_ptr<const Texture>(target, &target->ColourTexture()) : nullptr;
}

void RawImage::AddItems(DrawSink& sink) {
  if (auto texture = texture_.lock()) sink.Add(node().LocalRect(), color_, texture);
}

TESSAREL_REGISTER(RawImage);

}  // namespace tessarel::ui
