// Cutting a subtree to a shape: stencil masks by a graphic, and clipping by a rectangle.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/node.h"

namespace tessarel::ui {

/// Its node's graphic (or, with none, its rectangle) masks the node's descendants: they show only where that
/// graphic covers, alpha included. The graphic itself is drawn unless `showMaskGraphic` is off. Descendants drawn
/// at a higher sort order (a nested Canvas) leave the mask, as they are drawn after it closes.
class Mask final : public Component {
 public:
  static void Describe(Type<Mask>& type);

  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

  /// Whether a world point falls where this mask, and every mask around it, lets its content show.
  bool LetsThrough(glm::vec3 worldPoint) const;
  /// The mask around this one in the last drawn frame; none at the outermost.
  Mask* outer() const { return outer_.Get(); }

 private:
  friend class RenderSystem;
  bool showMaskGraphic_ = true;
  Ref<Mask> outer_;
};

/// Clips the node's descendants to the node's rectangle (its bounding box on screen when turned).
class RectMask final : public Component {
 public:
  static void Describe(Type<RectMask>& type);
};

}  // namespace tessarel::ui
