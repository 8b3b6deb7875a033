/*
 * Works out the cell size of the grid on the same node and has the grid arranged again.
 */
#include "device/screens/flexible_grid_layout.h"

#include <stdexcept>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/grid_layout.h"

namespace tessarel {

void FlexibleGridLayout::Describe(Type<FlexibleGridLayout>& type) {
  type.Field("numColumnsOverride", &FlexibleGridLayout::numColumnsOverride);
  type.Field("numRowsOverride", &FlexibleGridLayout::numRowsOverride);
  type.Operation("setSizes", &FlexibleGridLayout::setSizes);
}
TESSAREL_REGISTER(FlexibleGridLayout);

void FlexibleGridLayout::setSizes() {
  auto* grid = node().Get<ui::GridLayout>();
  if (!grid) return;
  int columns = numColumnsOverride;
  int rows = numRowsOverride;
  switch (grid->constraint) {
    case ui::GridConstraint::Flexible:
      break;
    case ui::GridConstraint::FixedColumnCount:
      columns = grid->constraintCount;
      break;
    case ui::GridConstraint::FixedRowCount:
      rows = grid->constraintCount;
      break;
    // Thrown before the grid is touched, so an unknown constraint leaves the cell size unchanged.
    default:
      throw std::out_of_range("constraint");
  }
  const glm::vec2 size = node().Size();
  // The padding's x and y are the horizontal pair, z and w the vertical one.
  const float horizontalPadding = grid->padding.x + grid->padding.y;
  const float verticalPadding = grid->padding.z + grid->padding.w;
  // Called only when `rows` is above zero, which keeps the division valid.
  const auto heightShare = [&] { return (size.y - verticalPadding - grid->spacing.y * float(rows - 1)) / float(rows); };
  glm::vec2 cell = grid->cellSize;
  if (columns > 0) {
    // There is one gap fewer than there are columns. A width of 350 with padding 10 and 10,
    // spacing 10 and 4 columns gives (350 - 20 - 30) / 4 = 75.
    cell.x = (size.x - horizontalPadding - grid->spacing.x * float(columns - 1)) / float(columns);
    cell.y = rows > 0 ? heightShare() : cell.x;
  } else if (rows > 0) {
    cell.y = heightShare();
    cell.x = cell.y;
  }
  grid->cellSize = cell;
  grid->Arrange();
}

}  // namespace tessarel
