/*
 * Gives the world's camera a texture to draw into and shows it on the mirror. Attach is tried at
 * creation, at start and after each update, because the world may appear later than this
 * component; once a texture exists it returns at once.
 */
#include "levels/mechanics/world/world_mirror_texture.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/world_camera.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel {

void WorldMirrorTexture::Describe(Type<WorldMirrorTexture>& type) {
  type.Field("width", &WorldMirrorTexture::width);
  type.Field("height", &WorldMirrorTexture::height);
}

void WorldMirrorTexture::Attach() {
  if (texture_) return;
  auto* mirror = node().Get<MirrorSelectAndDragController>();
  ThreeDimWorldControllerBase* controller = mirror ? mirror->worldController() : nullptr;
  ui::WorldCamera* camera = controller ? controller->cam.Get() : nullptr;
  if (!camera) return;
  // Sizes of zero or below are raised to one pixel.
  texture_ = std::make_shared<ui::RenderTexture>(std::max(width, 1), std::max(height, 1), true);
  camera->targetTexture = texture_;
  ui::RawImage* image = mirror->rawImage.Get();
  if (!image) image = node().Get<ui::RawImage>();
  if (image) image->SetRenderTexture(texture_);
}

void WorldMirrorTexture::OnDestroy() {
  if (!texture_) return;
  // An image that has been given another picture since then keeps it.
  if (auto* image = node().Get<ui::RawImage>(); image && image->renderTexture() == texture_) image->ClearTexture();
  texture_->Release();
  texture_.reset();
}

TESSAREL_REGISTER(WorldMirrorTexture);

}  // namespace tessarel
