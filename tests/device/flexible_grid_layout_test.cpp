#include <fmt/format.h>
#include <gtest/gtest.h>

#include "device/device_fixture.h"
#include "device/screens/flexible_grid_layout.h"
#include "engine/ui/grid_layout.h"

namespace tessarel::testing {
namespace {

class GridTest : public DeviceTest {
 protected:
  Node& Build(const std::string& yaml) {
    auto built = templates.Instantiate(scene, ParseYaml(yaml, "test.yaml"), ".");
    return scene.CreateRoot("Canvas").Adopt(std::move(built));
  }
  static glm::vec2 Cell(Node& grid) { return grid.Get<ui::GridLayout>()->cellSize; }
};

TEST_F(GridTest, TheCellsShareTheRectangleAsTheConstraintAndOverridesSay) {
  struct Case {
    const char* grid;
    const char* flexible;
    glm::vec2 cell;
  };
  // A 330 x 400 rectangle.
  for (const Case& c : {
           // Three fixed columns, 15 apart, no rows: square cells of the shared width.
           Case{
               "constraint: FixedColumnCount, constraintCount: 3, spacing: [15, 10]", "numRowsOverride: 0", {100, 100}},
           // Columns and rows both given: each shares its own side (padding 10 + 20 across, 25 + 5 down).
           Case{"padding: [10, 20, 25, 5], spacing: [0, 10]", "numColumnsOverride: 3, numRowsOverride: 4", {100, 85}},
           // Fixed rows replace the row override; no columns: square on the shared height.
           Case{"constraint: FixedRowCount, constraintCount: 2", "numRowsOverride: 5", {200, 200}},
           // Neither: the cell size stays.
           Case{"cellSize: [70, 30]", "", {70, 30}},
       }) {
    Node& grid = Build(fmt::format(R"(
size: [330, 400]
GridLayout: {{{}}}
FlexibleGridLayout: {{{}}}
)",
                                   c.grid, c.flexible));
    EXPECT_FLOAT_EQ(Cell(grid).x, c.cell.x) << c.grid << " / " << c.flexible;
    EXPECT_FLOAT_EQ(Cell(grid).y, c.cell.y) << c.grid << " / " << c.flexible;
  }
}

TEST_F(GridTest, ChildrenFillRowsFromTheTopLeftAndHiddenOnesLeaveNoGap) {
  Node& grid = Build(R"(
size: [330, 400]
GridLayout: {constraint: FixedColumnCount, constraintCount: 2, padding: [10, 0, 20, 0], spacing: [10, 10], cellSize: [100, 50]}
children:
  - A: {size: 1}
  - B: {size: 1, active: false}
  - C: {size: 1}
  - D: {size: 1}
)");
  scene.Update(0.016);
  const auto at = [&](int i) { return grid.Child(i).anchoredPosition(); };
  EXPECT_EQ(at(0), glm::vec2(60, -45));
  EXPECT_EQ(at(2), glm::vec2(170, -45));
  EXPECT_EQ(at(3), glm::vec2(60, -105));
  EXPECT_EQ(grid.Child(3).sizeDelta(), glm::vec2(100, 50));
  grid.Child(1).SetActive(true);
  scene.Update(0.016);
  EXPECT_EQ(at(2), glm::vec2(60, -105));
  // Flexible: as many columns as the width holds.
  auto& layout = *grid.Get<ui::GridLayout>();
  layout.constraint = ui::GridConstraint::Flexible;
  EXPECT_EQ(layout.Columns(4), 3);
}

}  // namespace
}  // namespace tessarel::testing
