// Lays a node's active children out in a grid of equal cells.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/type.h"

namespace tessarel::ui {

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

/// Places the active children of its rectangle in rows of `cellSize` cells, left to right from the top left corner,
/// `spacing` apart and inside `padding` (left, right, top, bottom). `Flexible` puts as many columns in a row as the
/// width holds (at least one); the fixed constraints hold `constraintCount` columns, or rows (the columns then follow
/// from the number of children). An inactive child takes no cell, so hiding one closes the gap.
///
/// The children are placed each late update, after every change of the frame, and at once by Arrange().
class GridLayout final : public Component {
 public:
  /// Templates may set every public field below.
  static void Describe(Type<GridLayout>& type);

  glm::vec4 padding{0};
  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  /// The columns a row holds for `children` active children.
  int Columns(int children) const;
  void Arrange();

 protected:
  void OnEnable() override { Arrange(); }
  void OnLateUpdate() override { Arrange(); }
};

}  // namespace tessarel::ui

TESSAREL_ENUM_NAMES(tessarel::ui::GridConstraint, {tessarel::ui::GridConstraint::Flexible, "Flexible"},
                    {tessarel::ui::GridConstraint::FixedColumnCount, "FixedColumnCount"},
                    {tessarel::ui::GridConstraint::FixedRowCount, "FixedRowCount"});
