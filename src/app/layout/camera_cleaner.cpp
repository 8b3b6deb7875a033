/*
 * Lends a camera its render texture while this component is enabled. Disabling detaches the
 * texture from the camera, but the shared pointer held here keeps it alive for the next enable,
 * until destruction releases it.
 */
#include "app/layout/camera_cleaner.h"

#include "core/logging/extensions.h"
#include "engine/scene/fields.h"
#include "engine/ui/world_camera.h"

namespace tessarel {

TESSAREL_REGISTER(CameraCleaner);

void CameraCleaner::Describe(Type<CameraCleaner>& type) { type.Field("cam", &CameraCleaner::cam); }

void CameraCleaner::OnCreate() {
  if (!cam) cam = node().Get<ui::WorldCamera>();
  if (!cam) Extensions::Error(*this, "A camera cleaner needs a camera on its node: " + node().Path());
}

void CameraCleaner::OnEnable() {
  if (!cam) return;
  // Stays empty when the camera has no texture yet, so the next enable looks again.
  if (!targetTexture) {
    targetTexture = cam->targetTexture;
  } else if (!cam->targetTexture) {
    cam->targetTexture = targetTexture;
  }
}

void CameraCleaner::OnDisable() {
  if (cam) cam->targetTexture = nullptr;
}

void CameraCleaner::OnDestroy() {
  if (targetTexture) targetTexture->Release();
  targetTexture.reset();
}

}  // namespace tessarel
