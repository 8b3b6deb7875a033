/*
 * Checks how a Draggable turns finger movement into a node position. The component keeps a tracked
 * position that follows the finger freely, and places the node from it after limits or a
 * subclass's own rule. Tests press, move and lift fingers with frames in between, then compare the
 * node's position in its parent with the expected one. They also cover what becomes of a drag when
 * the component is stopped, its node gets a new parent, or a second finger joins.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/widgets/draggable.h"
#include "widget_fixture.h"

namespace tessarel {
namespace {

using ui::Draggable;
using ui::DragLimits;

/// A drag along the rail x = y, as a subclass constrains one.
class RailDrag final : public Draggable {
 protected:
  // The tracked position takes the full movement, and only the placed one is bound to the rail.
  // Half the sum of x and y gives the nearest point on the line: a tracked (100, 0) is placed at
  // (50, 50).
  void DragStep(const PointerEvent& event) override {
    SetTrackedPosition(trackedPosition() + MovementInParent(event));
    const float along = (trackedPosition().x + trackedPosition().y) / 2;
    Place({along, along});
  }
};

class DraggableTest : public WidgetTest {
 protected:
  // Each call adds a new node named "Piece", which owns the returned component; the reference is
  // good only until either is destroyed.
  template <class D = Draggable>
  D& Piece(glm::vec2 at = {0, 0}) {
    Node& piece = Box(canvas, "Piece", at, {100, 100});
    return piece.Add<D>();
  }
  // The position is relative to the node's current parent, so its meaning changes when the node is
  // moved to another one.
  static glm::vec2 At(const Component& c) { return glm::vec2(c.node().localPosition()); }
};

TEST_F(DraggableTest, FollowsTheFingerKeepingItsOffsetFromTheTouch) {
  auto& drag = Piece();
  Drag(middle + glm::vec2(30, -20), middle + glm::vec2(230, 80));
  // The finger lands (30, -20) off the centre and ends at (230, 80). The piece moves by the
  // difference, (200, 100), and does not jump to centre itself under the finger.
  EXPECT_EQ(At(drag), glm::vec2(200, 100));
  EXPECT_FALSE(drag.IsDragging());
}

struct ClampCase {
  const char* name;
  DragLimits limits;
  glm::vec2 expected;
};

// Every case drags by (200, 100). A minimum wins over its maximum: with a range from 20 to -20, x
// is cut to -20 and then raised to 20. The "both" case lists its limits by position, so it depends
// on the order of the fields in DragLimits.
TEST_F(DraggableTest, LimitsHoldTheNodeWhileTheTrackedPositionFollowsTheFinger) {
  const ClampCase cases[] = {
      {"no clamps", {}, {200, 100}},
      {"horizontal", {.clampX = true, .minX = -50, .maxX = 50}, {50, 100}},
      {"vertical", {.clampY = true, .minY = -10, .maxY = 40}, {200, 40}},
      {"both", {true, -50, 50, true, -10, 40}, {50, 40}},
      {"a vertical minimum above the finger", {.clampY = true, .minY = 300, .maxY = 900}, {200, 300}},
      {"a reversed range holds its minimum", {.clampX = true, .minX = 20, .maxX = -20}, {20, 100}},
  };
  for (const ClampCase& c : cases) {
    auto& drag = Piece();
    drag.limits = c.limits;
    Drag(middle, middle + glm::vec2(200, 100));
    EXPECT_EQ(At(drag), c.expected) << c.name;
    EXPECT_EQ(drag.trackedPosition(), glm::vec2(200, 100)) << c.name;
    drag.node().Destroy();
    Frame();
  }
}

TEST_F(DraggableTest, TemplatesSetLimitsAndBindingsWhichRunInOrder) {
  Node& built = Build(R"(
children:
  - Log: {Journal: {}}
  - Piece:
      size: 100
      RaycastTarget: {}
      Draggable:
        limits: {clampY: true, minY: -10, maxY: 10}
        onPress: {call: Mark, on: Log, arg: 1}
        onBeginDrag: {call: Mark, on: Log, arg: 2}
        onEndDrag: {call: Mark, on: Log, arg: 3}
        onRelease: {call: Mark, on: Log, arg: 4}
)");
  auto& drag = *built.FindDescendant("Piece")->Get<Draggable>();
  // Comparing the whole struct also shows that limits the template leaves out keep their defaults.
  EXPECT_EQ(drag.limits, (DragLimits{.clampY = true, .minY = -10, .maxY = 10}));
  Drag(middle, middle + glm::vec2(0, 100));
  EXPECT_EQ(At(drag), glm::vec2(0, 10));
  // The lift is released before the drag ends, as the input system sends them.
  EXPECT_EQ(JournalOf(built).calls, (std::vector<std::string>{"Mark(1)", "Mark(2)", "Mark(4)", "Mark(3)"}));
}

// One way to stop a drag midway; hearsTheLift says whether endedDrag and released still fire when
// the finger goes up.
struct StopCase {
  const char* name;
  std::function<void(Draggable&)> stop;
  bool hearsTheLift;
};

TEST_F(DraggableTest, StoppingMidDragHoldsTheNodeAtOnce) {
  const StopCase cases[] = {
      {"disabled", [](Draggable& d) { d.SetEnabled(false); }, false},
      {"destroyed", [](Draggable& d) { d.Destroy(); }, false},
      {"not interactable", [](Draggable& d) { d.SetInteractable(false); }, true},
  };
  for (const StopCase& c : cases) {
    auto& drag = Piece();
    // The "destroyed" case frees the component at the end of its frame; its node stays until the end of the case.
    const Node& piece = drag.node();
    int ends = 0, releases = 0;
    drag.endedDrag.Add([&](Draggable&) { ++ends; });
    drag.released.Add([&](Draggable&) { ++releases; });
    Down(0, middle);
    Frame();
    Move(0, middle + glm::vec2(50, 0));
    Frame();
    // The drag must be under way here, or holding still afterwards would prove nothing.
    ASSERT_EQ(At(drag), glm::vec2(50, 0)) << c.name;
    // No frame runs between the stop and the next move, so the stop has to take effect by itself.
    c.stop(drag);
    Move(0, middle + glm::vec2(150, 0));
    Frame();
    EXPECT_EQ(glm::vec2(piece.localPosition()), glm::vec2(50, 0)) << c.name;
    Up(0, middle + glm::vec2(150, 0));
    Frame();
    EXPECT_EQ(ends, c.hearsTheLift ? 1 : 0) << c.name;
    EXPECT_EQ(releases, c.hearsTheLift ? 1 : 0) << c.name;
    // Found by name because the component may be gone by now and the reference to its node is
    // const.
    canvas.FindDescendant("Piece")->Destroy();
    Frame();
  }
}

TEST_F(DraggableTest, ANotInteractableDragKeepsItsTouchesADisabledOneLetsThemUp) {
  Node& tray = Box(canvas, "Tray", {0, 0}, {400, 400});
  auto& outer = tray.Add<Draggable>();
  Node& piece = Box(tray, "Piece", {0, 0}, {100, 100});
  auto& inner = piece.Add<Draggable>();
  // A piece that is not interactable still claims the touch, so the tray beneath stays put. Once
  // disabled it lets the touch through, and the tray carries it along: its position within the
  // tray remains (0, 0).
  inner.SetInteractable(false);
  Drag(middle, middle + glm::vec2(100, 0));
  EXPECT_EQ(At(inner), glm::vec2(0, 0));
  EXPECT_EQ(At(outer), glm::vec2(0, 0));
  inner.SetEnabled(false);
  Drag(middle, middle + glm::vec2(100, 0));
  EXPECT_EQ(At(inner), glm::vec2(0, 0));
  EXPECT_EQ(At(outer), glm::vec2(100, 0));
}

TEST_F(DraggableTest, ANewParentMidDragStillFollowsTheFinger) {
  auto& drag = Piece();
  Node& tray = Box(canvas, "Tray", {300, 600}, {400, 400});  // clear of the finger
  tray.SetLocalScale({2, 2, 1});
  tray.SetLocalEulerAngles({0, 0, 90});
  Down(0, middle);
  Frame();
  Move(0, middle + glm::vec2(50, 0));
  Frame();
  // From here movement has to be converted to the tray's space, which is turned by 90 degrees and
  // doubled: the next step of (100, 40) in the scene is (20, -50) in the tray.
  drag.ChangeParent(&tray);
  EXPECT_EQ(drag.node().parent(), &tray);
  Move(0, middle + glm::vec2(150, 40));
  Frame();
  const glm::vec3 world = drag.node().WorldPosition();
  EXPECT_NEAR(world.x, middle.x + 150, 1e-3);
  EXPECT_NEAR(world.y, middle.y + 40, 1e-3);
  // Moved by someone else, it follows all the same.
  drag.node().SetParent(&canvas);
  Move(0, middle + glm::vec2(-100, -60));
  Frame();
  EXPECT_LT(glm::length(At(drag) - glm::vec2(-100, -60)), 1e-3);
  Up(0, middle + glm::vec2(-100, -60));
  Frame();
}

TEST_F(DraggableTest, ReturnsToWhereItsDragBegan) {
  auto& drag = Piece({40, 40});
  drag.returnToStart = true;
  Drag(middle + glm::vec2(40, 40), middle + glm::vec2(300, -200));
  // The return is a glide and not a jump, so right after the lift the piece is still away from its
  // start.
  EXPECT_NE(At(drag), glm::vec2(40, 40));
  Wait(0.1);
  const glm::vec2 halfway = At(drag);
  EXPECT_LT(glm::length(halfway - glm::vec2(40, 40)), glm::length(glm::vec2(260, -240)));
  // Together with the 0.1 seconds already waited this exceeds the whole return, which must end
  // exactly at the start.
  Wait(drag.returnSeconds);
  EXPECT_EQ(At(drag), glm::vec2(40, 40));
}

TEST_F(DraggableTest, TwoFingersOnItHoldItStillThenOneDragsOn) {
  auto& drag = Piece();
  Down(0, middle);
  Down(1, middle + glm::vec2(20, 20));
  Frame();
  // The fingers move by (-40, 0) and (20, 20). Following either of them, or their average of (-10,
  // 10), would shift the piece.
  Move(0, middle + glm::vec2(-40, 0));
  Move(1, middle + glm::vec2(40, 40));
  Frame();
  EXPECT_EQ(At(drag), glm::vec2(0, 0));
  Up(1, middle + glm::vec2(40, 40));
  Frame();
  Move(0, middle + glm::vec2(60, 0));
  Frame();
  // The remaining finger goes from -40 to 60, a step of 100. Its movement while both fingers held
  // the piece is not made up for, so the piece ends at 100 and not at 60.
  EXPECT_EQ(At(drag), glm::vec2(100, 0));
  Up(0, middle + glm::vec2(60, 0));
  Frame();
}

TEST_F(DraggableTest, ASubclassMayConstrainTheStep) {
  auto& drag = Piece<RailDrag>();
  Drag(middle, middle + glm::vec2(100, 0));
  EXPECT_EQ(At(drag), glm::vec2(50, 50));
  EXPECT_EQ(drag.trackedPosition(), glm::vec2(100, 0));
}

}  // namespace
}  // namespace tessarel
