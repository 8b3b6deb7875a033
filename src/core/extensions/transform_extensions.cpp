#include "core/extensions/transform_extensions.h"

#include "engine/scene/node.h"

namespace tessarel {
namespace TransformExtensions {
namespace {

void CollectTagged(const Node& parent, std::string_view tag, std::vector<Node*>& found) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    Node& child = parent.Child(i);
    if (child.tag() == tag) found.push_back(&child);
    CollectTagged(child, tag, found);
  }
}

}  // namespace

std::vector<Node*> FindObjectsWithTag(const Node& parent, std::string_view tag) {
  std::vector<Node*> found;
  CollectTagged(parent, tag, found);
  return found;
}

}  // namespace TransformExtensions

namespace UiRectExtensions {

void SetSizeDelta(Node& rect, glm::vec2 newSize) {
  if (!rect.IsRect()) return;
  // Moving the lower-left edge by -delta * pivot and the upper-right one by delta * (1 - pivot) widens the size
  // delta by delta and leaves the anchored position (the pivot's place) alone.
  const glm::vec2 delta = newSize - rect.Size();
  rect.SetSizeDelta(rect.sizeDelta() + delta);
}

void SetHeight(Node& rect, float newSize) { SetSizeDelta(rect, {rect.Size().x, newSize}); }

}  // namespace UiRectExtensions
}  // namespace tessarel
