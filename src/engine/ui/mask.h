// Cutting a subtree to a shape: stencil masks by a graphic, and clipping by a rectangle.
#pragma once

#include <glm/vec2.hpp>

#include "engine/input/pointer.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace tessarel::ui {

/// Its node's graphic (or, with none, its rectangle) masks the node's descendants: they show only where that
/// graphic covers, alpha included. The graphic itself is drawn unless `showMaskGraphic` is off. Descendants drawn
/// at a higher sort order (a nested Canvas) leave the mask, as they are drawn after it closes. Touches are cut the
/// same way.
class Mask final : public Component, public HitFilter {
 public:
  static void Describe(Type<Mask>& type);

  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

  /// Whether a world point falls where this mask lets its content show.
  bool AllowsHit(glm::vec2 worldPoint) const override;

 private:
  bool showMaskGraphic_ = true;
};

/// Clips the node's descendants, and touches on them, to the node's rectangle (its bounding box on screen when
/// turned).
class RectMask final : public Component, public HitFilter {
 public:
  static void Describe(Type<RectMask>& type);
  bool AllowsHit(glm::vec2 worldPoint) const override;
};

/// A node's rectangle as an axis-aligned box in world x-y.
ClipRect WorldBounds(const Node& node);

}  // namespace tessarel::ui
