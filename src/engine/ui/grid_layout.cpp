/*
 * Places child rectangles in cells by rewriting their anchors, pivot, size and position on every
 * pass. Arrange counts the children that take a cell, gets the column count from Columns, then
 * fills row by row in child order.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel::ui {

void GridLayout::Describe(Type<GridLayout>& type) {
  type.Field("padding", &GridLayout::padding, {{}, "left, right, top, bottom"});
  type.Field("cellSize", &GridLayout::cellSize);
  type.Field("spacing", &GridLayout::spacing);
  type.Field("constraint", &GridLayout::constraint);
  type.Field("constraintCount", &GridLayout::constraintCount);
}
TESSAREL_REGISTER(GridLayout);

int GridLayout::Columns(int children) const {
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return count;
    case GridConstraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (children + count - 1) / count);
    case GridConstraint::Flexible:
      break;
  }
  const float width = node().Size().x - padding.x - padding.y;
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // The last column needs no spacing after it, so one is added to the width: 320 wide with cells
  // of 100 and spacing 10 gives 330 / 110 = 3. The small term keeps rounding from losing a column.
  return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f)));
}

void GridLayout::Arrange() {
  Node& self = node();
  if (!self.IsRect()) return;
  int active = 0;
  for (std::size_t i = 0; i < self.ChildCount(); ++i)
    if (self.Child(i).activeSelf() && self.Child(i).IsRect()) ++active;
  const int columns = Columns(active);
  int index = 0;
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    Node& child = self.Child(i);
    if (!child.activeSelf() || !child.IsRect()) continue;
    const int columnIndex = index % columns;
    const int rowIndex = index / columns;
    const auto column = static_cast<float>(columnIndex);
    const auto row = static_cast<float>(rowIndex);
    ++index;
    child.SetAnchors({0, 1}, {0, 1});
    child.SetPivot({0.5f, 0.5f});
    child.SetSizeDelta(cellSize);
    // Positions run from the top left anchor to the cell's centre, with y negated to go down.
    child.SetAnchoredPosition({padding.x + column * (cellSize.x + spacing.x) + cellSize.x / 2,
                               -(padding.z + row * (cellSize.y + spacing.y) + cellSize.y / 2)});
  }
}

}  // namespace tessarel::ui
