/*
 * Links a camera to a mirror's image through one shared texture, made on the first Film and
 * dropped by Release, after which Film can make a new one.
 */
#include "levels/mechanics/story/world_screen.h"

#include "engine/ui/raw_image.h"
#include "engine/ui/world_camera.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel {

void WorldScreen::Film(MirrorSelectAndDragController* mirror, ThreeDimWorldControllerBase* controller, int width,
                       int height) {
  // A repeated call keeps the existing texture, and with it the first size.
  if (!texture_) texture_ = std::make_shared<ui::RenderTexture>(width, height, true);
  if (auto* image = mirror ? mirror->rawImage.Get() : nullptr) image->SetRenderTexture(texture_);
  if (auto* camera = controller ? controller->cam.Get() : nullptr) camera->targetTexture = texture_;
}

void WorldScreen::Release(MirrorSelectAndDragController* mirror, ThreeDimWorldControllerBase* controller) {
  if (!texture_) return;
  // Each side is unhooked only if it still uses this texture, so a picture set since then stays.
  if (auto* image = mirror ? mirror->rawImage.Get() : nullptr; image && image->renderTexture() == texture_)
    image->ClearTexture();
  if (auto* camera = controller ? controller->cam.Get() : nullptr; camera && camera->targetTexture == texture_)
    camera->targetTexture.reset();
  texture_->Release();
  texture_.reset();
}

}  // namespace tessarel
