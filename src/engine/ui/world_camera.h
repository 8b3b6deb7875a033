// Cameras that film a small world of their own into a texture, which the screen then shows like any picture.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {
class RenderTarget;
class Texture;
}  // namespace tessarel

namespace tessarel::ui {

/// A texture that a WorldCamera draws into. Made and released by game code without a GL context: its pixels are
/// allocated the first time a camera draws into it, and `Release` frees them at once (the render system frees them too
/// when its context goes, and makes them again on the next draw). After `Release` nothing draws into it and nothing
/// shows it, for good.
class RenderTexture {
 public:
  RenderTexture(int width, int height, bool depthStencil);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool depthStencil() const { return depthStencil_; }
  bool released() const { return released_; }
  void Release();

  /// Engine-private: the GPU target, made on demand under the current context; null once released.
  RenderTarget* Target();
  /// Engine-private: the colour texture while the target exists.
  std::shared_ptr<const Texture> ColourTexture() const;
  /// Engine-private: frees the GPU memory only (the context is going); the next draw makes it again.
  void FreeGpu();

 private:
  int width_;
  int height_;
  bool depthStencil_;
  bool released_ = false;
  std::shared_ptr<RenderTarget> target_;
};

/// Films the subtree of its node's parent (or of its own node at a scene root) into `targetTexture`, looking down its
/// own -z with +y up. While a camera with a live texture is enabled, the screen does not draw that subtree: what the
/// world holds is seen only through the texture, wherever a RawImage shows it.
///
///   WorldCamera: {orthographic: true, orthographicSize: 5, backgroundColor: "#00000000"}
class WorldCamera final : public Component {
 public:
  static void Describe(Type<WorldCamera>& type);

  bool orthographic = true;
  /// Half the visible height in world units (orthographic).
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor = Color::Clear();
  bool depthTest = true;
  /// Where the picture goes; set by code. None (or released): the camera films nothing and hides nothing.
  std::shared_ptr<RenderTexture> targetTexture;
  /// The light of lit items in this world; its direction is the way the light travels in the camera's own frame
  /// (-z is where the camera looks), so a world seen from any side is lit from the viewer's upper left.
  Lighting lighting{{0.35f, -0.45f, -1.0f}, glm::vec3(0.7f), glm::vec3(0.35f)};

  /// The node whose subtree it films.
  Node& FilmedRoot() const;
  /// Whether it films now: enabled on an active node with a live texture.
  bool Films() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tessarel::ui
