// Cameras that film a small world of their own into a texture, which the screen then shows like any picture.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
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

/// How a template writes a camera's texture: `targetTexture: {size: [512, 512], depth: true}` (depth and stencil
/// are on unless `depth: false`). Every copy of the template gets a texture of its own of that size, so copies never
/// show each other's pictures.
struct RenderTextureSpec {
  glm::vec2 size{0};
  bool depth = true;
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
  /// The layers it films, by name: none listed, every layer; less those in `hiddenLayers`. Unknown names count for
  /// nothing. Two cameras filming one world can so split it: one its liquid, the other the rest.
  std::vector<std::string> layers;
  std::vector<std::string> hiddenLayers;
  /// Where the picture goes; set by code or made by the template. None (or released): the camera films nothing and
  /// hides nothing.
  std::shared_ptr<RenderTexture> targetTexture;
  /// The light of lit items in this world; its direction is the way the light travels in the camera's own frame
  /// (-z is where the camera looks), so a world seen from any side is lit from the viewer's upper left.
  Lighting lighting{{0.35f, -0.45f, -1.0f}, glm::vec3(0.7f), glm::vec3(0.35f)};

  /// The node whose subtree it films.
  Node& FilmedRoot() const;
  /// Whether it films now: enabled on an active node with a live texture.
  bool Films() const;
  /// Bit n set: it films items of layer n.
  std::uint32_t FilmedLayers() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tessarel::ui

namespace tessarel {

/// `{size: [w, h], depth: bool}`: a new texture of that size (at least 1 x 1). A size below 1 is refused.
template <>
struct FieldReader<std::shared_ptr<ui::RenderTexture>> {
  static void Read(const Data& data, std::shared_ptr<ui::RenderTexture>& out, BuildContext* context);
};

/// A copy gets a fresh texture of the original's size, or none when the original has none (or it was released).
template <>
struct FieldCopier<std::shared_ptr<ui::RenderTexture>> {
  static void Copy(const std::shared_ptr<ui::RenderTexture>& from, std::shared_ptr<ui::RenderTexture>& to,
                   const CloneMap& map);
};

}  // namespace tessarel
