// Sizes the cells of the grid layout beside it so that the grid fills its rectangle.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Beside a ui::GridLayout on the same node: when enabled, works out the cell size from the rectangle, the layout's
/// padding and spacing and a column and row count. A fixed column (or row) constraint of the layout gives the columns
/// (rows); otherwise the overrides do. With columns, the cells share the width, and are square unless rows are also
/// given, which share the height; with rows alone the cells are square on the shared height; with neither the cell
/// size stays as it is.
class FlexibleGridLayout final : public Component {
 public:
  static void Describe(Type<FlexibleGridLayout>& type);

  int numColumnsOverride = 0;
  int numRowsOverride = 0;

  /// Recomputes the grid's cell size. No grid layout beside it: nothing to do.
  void setSizes();

 protected:
  void OnEnable() override { setSizes(); }
};

}  // namespace tessarel
