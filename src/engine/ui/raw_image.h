// Textures on screen: what world cameras film into render targets, and video frames.
#pragma once

#include <memory>

#include "engine/ui/graphic.h"

namespace tessarel {
class RenderTarget;
class Texture;
struct Image;
}  // namespace tessarel

namespace tessarel::ui {

class RenderTexture;
class WorldCamera;

/// Shows a texture owned elsewhere over its node's rectangle, tinted by its colour. It holds the texture weakly:
/// once its owner lets it go, nothing is drawn, as with no texture at all. It may show a picture in memory instead
/// (a video's frame), which it keeps and which is uploaded when drawn; setting either replaces the other.
///
/// A template can have it show what a camera of the same template films, whatever texture that camera holds at the
/// time (none: nothing shows):
///
///   RawImage: {camera: World/WaterCamera, threshold: 0.5, color: "#3FA9F5"}
///
/// With a `threshold` above 0 only the texture's coverage counts: where its alpha passes the threshold (softened over
/// `softness` either side) the image shows its own colour, elsewhere nothing. Soft dots filmed close together then
/// show as one surface with rounded necks between them, as the drops of a liquid run together.
class RawImage : public Graphic {
 public:
  static void Describe(Type<RawImage>& type);

  /// The camera whose texture it shows; replaced by any of the setters below.
  Ref<WorldCamera> camera;
  float threshold = 0;
  float softness = 0.08f;

  void SetTexture(std::weak_ptr<const Texture> texture) {
    texture_ = std::move(texture);
    picture_.reset();
  }
  void SetPicture(std::shared_ptr<const tessarel::Image> picture);
  const std::shared_ptr<const tessarel::Image>& picture() const { return picture_; }
  /// Shows a render target's colour texture, for as long as the target lives.
  void SetRenderTarget(const std::shared_ptr<const RenderTarget>& target);
  /// Shows what a world camera films into the texture, for as long as the texture lives and is not released.
  void SetRenderTexture(const std::shared_ptr<RenderTexture>& texture);
  std::shared_ptr<RenderTexture> renderTexture() const { return renderTexture_.lock(); }
  void ClearTexture() {
    texture_.reset();
    picture_.reset();
    renderTexture_.reset();
    camera = nullptr;
  }
  std::shared_ptr<const Texture> texture() const { return texture_.lock(); }

  void AddItems(DrawSink& sink) override;

 private:
  std::weak_ptr<const Texture> texture_;
  std::weak_ptr<RenderTexture> renderTexture_;
  std::shared_ptr<const tessarel::Image> picture_;
};

}  // namespace tessarel::ui
