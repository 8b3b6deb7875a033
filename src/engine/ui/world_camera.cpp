/*
 * Holds the texture a camera draws into, the camera's registration and choice of layers, and the
 * reading and copying of such textures for templates. An enabled camera is registered with the
 * render system, and `Films` tells whether it has a live texture as well. The texture object is
 * just a size and a flag until `Target` allocates the GPU side; `Release` ends that for good,
 * while after `FreeGpu` the next `Target` allocates again.
 */
#include "engine/ui/world_camera.h"

#include "engine/render/render_target.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/render_system.h"

namespace tessarel::ui {

// A side below 1 is raised to 1, so 0 x 20 becomes 1 x 20.
RenderTexture::RenderTexture(int width, int height, bool depthStencil)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depthStencil_(depthStencil) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Release() {
  released_ = true;
  target_.reset();
}

RenderTarget* RenderTexture::Target() {
  // Tested before the allocation, or a draw after `Release` would bring the target back.
  if (released_) return nullptr;
  if (!target_) target_ = std::make_shared<RenderTarget>(width_, height_, depthStencil_);
  return target_.get();
}

std::shared_ptr<const Texture> RenderTexture::ColourTexture() const {
  if (!target_) return nullptr;
  // The pointer aims at the colour texture but shares ownership of the whole target, so the
  // texture cannot dangle while somebody holds it.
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
  type.Field("targetTexture", &WorldCamera::targetTexture);
  type.Field("layers", &WorldCamera::layers);
  type.Field("hiddenLayers", &WorldCamera::hiddenLayers);
}

std::uint32_t WorldCamera::FilmedLayers() const {
  const auto maskOf = [](const std::vector<std::string>& names) {
    std::uint32_t mask = 0;
    for (const std::string& name : names)
      if (const int layer = Scene::LayerNamed(name); layer >= 0 && layer < 32) mask |= std::uint32_t{1} << layer;
    return mask;
  };
  // With `layers` naming layers 2 and 5 and `hiddenLayers` naming 5, 0x24 & ~0x20 leaves 0x04. A
  // list holding nothing but unknown names gives 0 and films nothing, unlike an empty list, which
  // films every layer.
  const std::uint32_t shown = layers.empty() ? 0xFFFFFFFFu : maskOf(layers);
  return shown & ~maskOf(hiddenLayers);
}

Node& WorldCamera::FilmedRoot() const { return node().parent() ? *node().parent() : node(); }

bool WorldCamera::Films() const { return IsActiveAndEnabled() && targetTexture && !targetTexture->released(); }

void WorldCamera::OnEnable() { scene().System<RenderSystem>().AddWorldCamera(*this); }

void WorldCamera::OnDisable() { scene().System<RenderSystem>().RemoveWorldCamera(*this); }

TESSAREL_REGISTER(WorldCamera);

}  // namespace tessarel::ui

namespace tessarel {

namespace {
constexpr float kMostPixels = 4096;
}  // namespace

void FieldReader<std::shared_ptr<ui::RenderTexture>>::Read(const Data& data, std::shared_ptr<ui::RenderTexture>& out,
                                                           BuildContext* context) {
  static const Record<ui::RenderTextureSpec> record = [] {
    Record<ui::RenderTextureSpec> r;
    r.Field("size", &ui::RenderTextureSpec::size).Field("depth", &ui::RenderTextureSpec::depth);
    return r;
  }();
  ui::RenderTextureSpec spec;
  record.Read(data, spec, context);
  // The negated form refuses NaN too, since each comparison with it is false. The test must stand
  // before the casts to int, which drop fractions: 512.7 becomes 512.
  if (!(spec.size.x >= 1 && spec.size.y >= 1 && spec.size.x <= kMostPixels && spec.size.y <= kMostPixels))
    throw DataError(data.place(), "a render texture is 1 to 4096 pixels on each side");
  out = std::make_shared<ui::RenderTexture>(static_cast<int>(spec.size.x), static_cast<int>(spec.size.y), spec.depth);
}

void FieldCopier<std::shared_ptr<ui::RenderTexture>>::Copy(const std::shared_ptr<ui::RenderTexture>& from,
                                                           std::shared_ptr<ui::RenderTexture>& to, const CloneMap&) {
  // Takes over the size and the depth flag, not the pixels: the copy has no GPU target until its
  // own `Target` is called.
  to = from && !from->released()
           ? std::make_shared<ui::RenderTexture>(from->width(), from->height(), from->depthStencil())
           : nullptr;
}

}  // namespace tessarel
