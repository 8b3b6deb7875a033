// Searches and resizing on scene nodes that screens and levels share.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace tessarel {

class Node;

namespace TransformExtensions {

/// The descendants of `parent` whose tag is exactly `tag`, depth first in child order, each before its own
/// descendants. `parent` itself is never tested.
std::vector<Node*> FindObjectsWithTag(const Node& parent, std::string_view tag);

}  // namespace TransformExtensions

namespace UiRectExtensions {

/// Gives the layout rectangle the size `newSize` around its pivot: the edges move apart by the change in size, split
/// by the pivot, so the pivot stays where it is. A node that is not a layout rectangle is left alone.
void SetSizeDelta(Node& rect, glm::vec2 newSize);
/// SetSizeDelta with the current width and `newSize` as height.
void SetHeight(Node& rect, float newSize);

}  // namespace UiRectExtensions

}  // namespace tessarel
