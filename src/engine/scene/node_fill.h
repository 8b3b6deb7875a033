// Nodes whose contents are built when first needed: the templates' lazily filled children (template_library.h).
#pragma once

#include <functional>

namespace tessarel {

class Node;

/// Builds a node's components and children in place.
using NodeFiller = std::function<void(Node& node)>;

/// Leaves the contents of an inactive node to `filler`, which runs once: before the node is first set active, looked
/// into by Node::Find or FindDescendant, or copied. Until then the node has none of them, and walks over children and
/// searches by component type find nothing inside it. While the filler runs, setting the node active or inactive only
/// marks it so, as on a node that is not yet in a tree.
void LeaveToFill(Node& node, NodeFiller filler);
/// False while the node has a filler still to run.
bool IsFilled(const Node& node);
/// Runs the node's filler now, if it has one still to run. An error it throws comes out here, and out of the call
/// that filled it (the node is not filled again).
void Fill(const Node& node);

}  // namespace tessarel
