// The picture of a story chapter's world: its camera films into a texture that the mirror's raw image shows.
#pragma once

#include <memory>

namespace tessarel {

class MirrorSelectAndDragController;
class ThreeDimWorldControllerBase;
namespace ui {
class RenderTexture;
}

/// Owns the texture between the world's camera and the mirror. `Release` frees it at once and unhooks both sides; a
/// screen that was never filmed releases nothing.
class WorldScreen {
 public:
  void Film(MirrorSelectAndDragController* mirror, ThreeDimWorldControllerBase* controller, int width, int height);
  void Release(MirrorSelectAndDragController* mirror, ThreeDimWorldControllerBase* controller);

 private:
  std::shared_ptr<ui::RenderTexture> texture_;
};

}  // namespace tessarel
