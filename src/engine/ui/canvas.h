// Sort order overrides for a subtree.
#pragma once

#include "engine/scene/node.h"

namespace tessarel::ui {

/// Draws its node's subtree at its own sort order: a canvas of a higher order is drawn (and hit) above everything
/// of a lower one, later siblings of its parents included; equal orders keep tree order. Nested canvases each set
/// the order of their own subtree. Nodes outside any canvas are at order 0.
class Canvas final : public Component {
 public:
  static void Describe(Type<Canvas>& type);

  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

 private:
  int sortOrder_ = 0;
};

}  // namespace tessarel::ui
