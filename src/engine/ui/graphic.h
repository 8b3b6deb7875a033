// The base of everything the scene draws on screen: pictures, texts, shapes and textures.
#pragma once

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/input/pointer.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace tessarel {
struct Image;
struct MeshGeometry;
class Texture;
}  // namespace tessarel

namespace tessarel::ui {

class RenderSystem;

/// Where a graphic puts its draw items while the draw list is built. Each item covers an area of the node's own plane
/// (node-local units); its placement, layer, sort order and clip follow from the node's place in the tree.
class DrawSink {
 public:
  /// A plain-colour rectangle.
  DrawItem& Add(const Rect& area, const Color& colour);
  /// A picture: uploaded as a texture when the list is drawn, and kept on the GPU while the same picture is shown.
  DrawItem& Add(const Rect& area, const Color& colour, const std::shared_ptr<const tessarel::Image>& picture);
  /// A texture owned elsewhere; the item is skipped once that texture is gone.
  DrawItem& Add(const Rect& area, const Color& colour, const std::shared_ptr<const Texture>& texture);
  /// A picture shown through triangles laid out on the unit quad (-0.5..0.5 in x and y, texture (0, 0) at its
  /// top-left) and placed over the area as the picture alone would be: for a picture shown otherwise than whole,
  /// such as one whose middle is stretched. Both are kept on the GPU as pictures and meshes are.
  DrawItem& Add(const Rect& area, const Color& colour, const std::shared_ptr<const tessarel::Image>& picture,
                const std::shared_ptr<const MeshGeometry>& geometry);
  /// Triangles in the node's own plane, in plain colour: uploaded when the list is drawn, and again whenever their
  /// revision changes. Geometry without triangles adds nothing (and returns null).
  DrawItem* Add(const std::shared_ptr<const MeshGeometry>& geometry, const Color& colour);

  /// How many screen pixels a node-local size covers, along the node's x and y axes.
  glm::vec2 PixelSize(glm::vec2 localSize) const;
  /// Screen pixels per node-local unit: the larger of the two axes' scales.
  float PixelScale() const;

  RenderSystem& system() const { return system_; }

 private:
  friend class RenderSystem;
  explicit DrawSink(RenderSystem& system) : system_(system) {}
  DrawItem& AddItem(const Rect& area, const Color& colour);

  RenderSystem& system_;
  const glm::mat4* world_ = nullptr;
  std::uint8_t layer_ = 0;
  int order_ = 0;
  std::optional<ClipRect> clip_;
};

/// A component that draws on its node, tinted by a colour. As a RaycastTarget it catches touches in its rectangle
/// (`raycastTarget`, on by default); with an `alphaHitThreshold` above 0 only where its own pixels are at least that
/// opaque. The colour's alpha plays no part in that, so a nearly invisible graphic still catches touches.
///
/// Disabling a graphic hides it and stops it catching touches; the node and its children stay. Pictures, texts and
/// shapes (Image, Label, RoundedBox, Shadow) let go of their pixels while disabled or on an inactive node, where the
/// scene's caches may keep them a while, and take them again at the same size when next drawn: a screen or a map
/// piece kept hidden holds no pixels of its own.
class Graphic : public RaycastTarget {
 public:
  static void Describe(Type<Graphic>& type);

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  void SetRaycastTarget(bool catches) { raycastTarget = catches; }
  void SetAlphaHitThreshold(float threshold) { alphaHitThreshold = threshold; }

  /// Whether a touch at a point of the node's plane lands on this graphic: it is enabled on an active rectangle node,
  /// catches touches, the point is inside the rectangle, and the alpha there passes the threshold
  /// (RaycastTarget::Hits).
  bool CatchesTouchAt(glm::vec2 localPoint) const { return Hits(localPoint); }
  /// Whether the graphic shows at a point of the node's plane: inside the rectangle, where its pixels are not clear.
  bool Covers(glm::vec2 localPoint) const;

  /// Adds this graphic's items for the current frame. Called only while it is enabled on an active node.
  virtual void AddItems(DrawSink& sink) = 0;
  /// Rasterises into the scene's caches, without holding it, what AddItems would show if the graphic were shown now
  /// where it is: for a hidden graphic that may be shown later (RenderSystem::PrepareHidden). Nothing by default.
  virtual void Prepare(DrawSink&) {}

 protected:
  Graphic() = default;

  Color color_ = Color::White();
};

/// The graphic that a node's colour and masks refer to: its first graphic that is not a Shadow.
Graphic* MainGraphic(const Node& node);

/// The colour as a draw item's tint.
inline glm::vec4 Tint(const Color& colour) { return {colour.r, colour.g, colour.b, colour.a}; }

}  // namespace tessarel::ui
