// The picture a mirror shows: a texture that the world's camera draws into, made once the mirror has its world.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace ui {
class RenderTexture;
}

/// On a mirror (with its MirrorSelectAndDragController): as soon as the mirror's world exists, makes a texture of
/// `width` x `height` pixels, has the world controller's camera draw into it and the mirror's raw image show it.
/// The texture is released with the mirror.
///
///   WorldMirrorTexture: {width: 800, height: 1200}
class WorldMirrorTexture final : public Component {
 public:
  static void Describe(Type<WorldMirrorTexture>& type);

  int width = 1024;
  int height = 1024;

  const std::shared_ptr<ui::RenderTexture>& texture() const { return texture_; }

 protected:
  void OnCreate() override { Attach(); }
  void OnStart() override { Attach(); }
  void OnLateUpdate() override { Attach(); }
  void OnDestroy() override;

 private:
  void Attach();
  std::shared_ptr<ui::RenderTexture> texture_;
};

}  // namespace tessarel
