#include "engine/ui/world_camera.h"

#include "engine/render/render_target.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/render_system.h"

namespace tessarel::ui {

RenderTexture::RenderTexture(int width, int height, bool depthStencil)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depthStencil_(depthStencil) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Release() {
  released_ = true;
  target_.reset();
}

RenderTarget* RenderTexture::Target() {
  if (released_) return nullptr;
  if (!target_) target_ = std::make_shared<RenderTarget>(width_, height_, depthStencil_);
  return target_.get();
}

std::shared_ptr<const Texture> RenderTexture::ColourTexture() const {
  if (!target_) return nullptr;
  return std::shared_ptr<const Texture>(target_, &target_->ColourTexture());
}

void RenderTexture::FreeGpu() { target_.reset(); }

void WorldCamera::Describe(Type<WorldCamera>& type) {
  type.Field("orthographic", &WorldCamera::orthographic);
  type.Field("orthographicSize", &WorldCamera::orthographicSize);
  type.Field("fieldOfView", &WorldCamera::fieldOfView);
  type.Field("nearClipPlane", &WorldCamera::nearClipPlane);
  type.Field("farClipPlane", &WorldCamera::farClipPlane);
  type.Field("backgroundColor", &WorldCamera::backgroundColor);
  type.Field("depthTest", &WorldCamera::depthTest);
}

Node& WorldCamera::FilmedRoot() const { return node().parent() ? *node().parent() : node(); }

bool WorldCamera::Films() const { return IsActiveAndEnabled() && targetTexture && !targetTexture->released(); }

void WorldCamera::OnEnable() { scene().System<RenderSystem>().AddWorldCamera(*this); }

void WorldCamera::OnDisable() { scene().System<RenderSystem>().RemoveWorldCamera(*this); }

TESSAREL_REGISTER(WorldCamera);

}  // namespace tessarel::ui
