// Keeps a user-interface element's size and place in proportion to its parent's rectangle.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Records an element's proportions against its parent's rectangle and re-applies them when the parent changes.
///
/// The proportions are taken against the parent's left and bottom EDGES relative to its pivot (its rectangle's min
/// corner), not against its width and height: for a centred parent they are negative. Both the element and its parent
/// must be layout rectangles; otherwise both operations log an error and change nothing. A template either writes the
/// recorded values or sets `recordLayout`, which records them from the layout it gives when the element is created.
class SubContentFitter final : public Component {
 public:
  static void Describe(Type<SubContentFitter>& type);

  /// Records the proportions from the current layout: the size delta over the parent's edges, the anchored position
  /// over the parent's bottom edge (both axes), and the scale over the size delta. Refused, with an error, when the
  /// parent has a left or bottom edge of 0 (a pivot of 0), which no proportion can be taken against.
  void SetSizeToThis();
  /// Re-applies the proportions to the parent's current rectangle, then refreshes every direct child that carries a
  /// fitter (each of which refreshes its own in turn). With `useScale` the scale follows the parent, otherwise the
  /// size delta; the anchored position always does.
  void Refresh();

  /// After Refresh: the new height (or vertical scale with `useScale`) over the one before.
  float Ratio = 0;

  bool useScale = false;
  float widthRatioToParent = 0;
  float heightRatioToParent = 0;
  glm::vec2 unitAnchoredPosition{0};
  glm::vec2 baseSizeDeltaRatio{0};
  /// Run SetSizeToThis when created.
  bool recordLayout = false;

 protected:
  void OnCreate() override;

 private:
  bool CheckRectangles() const;
};

}  // namespace tessarel
