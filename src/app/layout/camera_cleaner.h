// Keeps a camera's picture target attached only while the camera is in use.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace ui {
class RenderTexture;
class WorldCamera;
}  // namespace ui

/// Sits beside a camera. Enabled, the camera films into its texture: the first time the texture it has is kept, later
/// the kept one is given back when the camera has none. Disabled, the camera lets go of its texture. Destroyed, the
/// kept texture is released for good.
///
///   CameraCleaner: {}
class CameraCleaner final : public Component {
 public:
  static void Describe(Type<CameraCleaner>& type);

  /// The camera on this node; taken from it when unset.
  Ref<ui::WorldCamera> cam;
  std::shared_ptr<ui::RenderTexture> targetTexture;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace tessarel
