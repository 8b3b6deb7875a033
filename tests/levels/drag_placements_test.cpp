// The drag levels that judge which piece went where (tests/fixtures/level-templates/drag-numbered.yaml and its kin):
// a whole answer wins or fails and puts everything back, a piece can be taken back, and reports a level cannot read
// change nothing.
#include "app/templates/level_template_fixture.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/binding.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::testing {
namespace {

/// Question 268's take-back button of piece `number`, as the template binds it.
void TakeBack(BaseCellManager& level, int number) {
  const OperationInfo* op = level.RuntimeType()->FindOperation("ResetPosition");
  ASSERT_NE(op, nullptr);
  Binding{&level, op, {number}}.Invoke();
}

class DragPlacements : public LevelTemplateTest {
 protected:
  void Place(BaseCellManager& level, const char* piece, const char* slot) {
    level.NextStepWithInteraction(Objects{&Node(std::string("Pieces/") + piece), &Node(std::string("Slots/") + slot)});
  }
  bool SlotFree(const char* slot) {
    return Node(std::string("Slots/") + slot).Get<BoxCollider2D>()->enabled() &&
           Node(std::string("Slots/") + slot + "/Picture").Get<ui::Graphic>()->color() == Color::White();
  }
};

TEST_F(DragPlacements, Level268JudgesTheWholeAnswerAndPutsAWrongOneBack) {
  auto& level = Open("drag-268");
  Place(level, "1", "1");
  // A seated piece greys its slot, stops it taking another and shows its take-back button.
  EXPECT_FALSE(SlotFree("1"));
  EXPECT_TRUE(Node("Pieces/1/Back").activeSelf());
  Place(level, "2", "2");
  Place(level, "3", "3");
  EXPECT_EQ(reported, std::vector<std::string>{"failed"});
  Wait(0.6);
  EXPECT_TRUE(SlotFree("1") && SlotFree("2") && SlotFree("3"));
  EXPECT_FALSE(Node("Pieces/1/Back").activeSelf());
  EXPECT_TRUE(Node("Pieces/1").Get<ui::Draggable>()->enabled());
  // The right answer, 2, 3, 1, wins half a second after the last piece.
  Place(level, "2", "1");
  Place(level, "3", "2");
  Place(level, "1", "3");
  Wait(0.4);
  EXPECT_EQ(reported.size(), 1u);
  Wait(0.2);
  EXPECT_EQ(reported, (std::vector<std::string>{"failed", "won"}));
}

TEST_F(DragPlacements, Level268TakesAPieceBackAndNeverCountsBelowNothing) {
  auto& level = Open("drag-268");
  Place(level, "2", "1");
  Wait(0.3);
  TakeBack(level, 2);
  Wait(0.3);
  EXPECT_TRUE(SlotFree("1"));
  EXPECT_EQ(level.stepSize(), 0);
  // Taken back while a failed answer is still on its way back, a piece cannot drive the count below 0: the next
  // three placements are judged again.
  Place(level, "1", "1");
  Place(level, "2", "2");
  Place(level, "3", "3");
  TakeBack(level, 1);
  Wait(0.7);
  EXPECT_GE(level.stepSize(), 0);
  Place(level, "2", "1");
  Place(level, "3", "2");
  Place(level, "1", "3");
  Wait(0.6);
  EXPECT_EQ(reported, (std::vector<std::string>{"failed", "won"}));
}

TEST_F(DragPlacements, Level285WinsThroughItsFinaleAndSendsAWrongPieceBack) {
  auto& level = Open("drag-285");
  Place(level, "3", "1");
  EXPECT_EQ(reported, std::vector<std::string>{"failed"});
  Wait(0.9);
  EXPECT_TRUE(Node("Slots/1").Get<BoxCollider2D>()->enabled());
  EXPECT_NE(Node("Pieces/3").WorldPosition(), Node("Slots/1").WorldPosition());
  // The answer clears the count and leaves the end to the finale, which starts 0.2 s later.
  Place(level, "2", "1");
  EXPECT_EQ(level.stepSize(), 0);
  Wait(0.25);
  EXPECT_TRUE(Node("Door").Get<Transition>()->IsPlaying());
  EXPECT_EQ(reported.size(), 1u);
}

// Reports these levels cannot read (one object, a name that is no number, a number no list holds, a target that
// is not a balloon or carries no rank) are ignored instead of being used unchecked.
TEST_F(DragPlacements, ReportsALevelCannotReadChangeNothing) {
  struct Case {
    const char* fixture;
    std::vector<const char*> objects;
  };
  for (const Case& c :
       {Case{"drag-268", {"Pieces/1", "Door"}}, Case{"drag-268", {"Pieces/1"}}, Case{"drag-285", {"Door", "Slots/1"}},
        Case{"drag-59", {"Key"}}, Case{"drag-276", {"Key", "Lock"}}, Case{"drag-114", {"Key", "Lock"}}}) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.objects.front());
    auto& level = Open(c.fixture);
    Objects objects;
    for (const char* path : c.objects) objects.push_back(&Node(path));
    level.NextStepWithInteraction(objects);
    Wait(1.6);
    EXPECT_EQ(level.stepSize(), 0);
    EXPECT_TRUE(reported.empty());
  }
  // A piece numbered beyond the lists of question 268.
  auto& level = Open("drag-268");
  Node("Pieces/3").SetName("7");
  level.NextStepWithInteraction(Objects{&Node("Pieces/7"), &Node("Slots/1")});
  EXPECT_EQ(level.stepSize(), 0);
  EXPECT_TRUE(SlotFree("1"));
}

}  // namespace
}  // namespace tessarel::testing
