/*
 * Stores an element's layout as ratios to its parent's edges and multiplies them back when Refresh
 * is called. The ratios must be recorded or written first, since the zero defaults would shrink
 * the element to nothing. Nothing here watches the parent, so a caller starts Refresh at the top
 * fitter and it works downwards.
 */
#include "core/ui/sub_content_fitter.h"

#include "core/logging/extensions.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {

void SubContentFitter::Describe(Type<SubContentFitter>& type) {
  type.Field("useScale", &SubContentFitter::useScale);
  type.Field("widthRatioToParent", &SubContentFitter::widthRatioToParent);
  type.Field("heightRatioToParent", &SubContentFitter::heightRatioToParent);
  type.Field("unitAnchoredPosition", &SubContentFitter::unitAnchoredPosition);
  type.Field("baseSizeDeltaRatio", &SubContentFitter::baseSizeDeltaRatio);
  type.Field("recordLayout", &SubContentFitter::recordLayout);
  type.Operation("Refresh", &SubContentFitter::Refresh);
}

void SubContentFitter::OnCreate() {
  if (recordLayout) SetSizeToThis();
}

bool SubContentFitter::CheckRectangles() const {
  const Node* parent = node().parent();
  if (node().IsRect() && parent && parent->IsRect()) return true;
  Extensions::Error(*this, "The content and its parent must both be UI rectangles: " + node().Path());
  return false;
}

void SubContentFitter::SetSizeToThis() {
  if (!CheckRectangles()) return;
  const glm::vec2 edges = node().parent()->LocalRect().min;
  if (edges.x == 0 || edges.y == 0) {
    Extensions::Error(*this, "The parent's pivot leaves no left or bottom edge to measure against: " + node().Path());
    return;
  }
  const glm::vec2 sizeDelta = node().sizeDelta();
  const glm::vec3 scale = node().localScale();
  // A centred 400 x 200 parent has edges (-200, -100), so a size delta of (100, 50) gives ratios
  // of -0.5. When the parent grows to 800 x 400, Refresh gets (200, 100) and Ratio 2.
  widthRatioToParent = sizeDelta.x / edges.x;
  heightRatioToParent = sizeDelta.y / edges.y;
  unitAnchoredPosition = node().anchoredPosition() / edges.y;
  baseSizeDeltaRatio = {scale.x / sizeDelta.x, scale.y / sizeDelta.y};
}

void SubContentFitter::Refresh() {
  if (!CheckRectangles()) return;
  Node& self = node();
  const glm::vec2 edges = self.parent()->LocalRect().min;
  self.SetAnchoredPosition(unitAnchoredPosition * edges.y);
  if (useScale) {
    const float before = self.localScale().y;
    // Edge times ratio gives the size delta the element would have, and baseSizeDeltaRatio turns
    // that into a scale; with an unchanged parent this returns the recorded x and y scale.
    const glm::vec3 scale(edges.x * widthRatioToParent * baseSizeDeltaRatio.x,
                          edges.y * heightRatioToParent * baseSizeDeltaRatio.y, 0);
    self.SetLocalScale(scale);
    Ratio = scale.y / before;
  } else {
    const float before = self.sizeDelta().y;
    const glm::vec2 size(edges.x * widthRatioToParent, edges.y * heightRatioToParent);
    self.SetSizeDelta(size);
    Ratio = size.y / before;
  }
  // Children come last because they measure against this node's rectangle, which may just have
  // changed.
  self.ForEachChild([](Node& child) {
    if (auto* fitter = child.Get<SubContentFitter>()) fitter->Refresh();
  });
}

TESSAREL_REGISTER(SubContentFitter);

}  // namespace tessarel
