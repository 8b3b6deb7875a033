// The canvas roller splat, played on the fixture's two-segment road.
#include "app/templates/level_template_fixture.h"
#include "engine/ui/image.h"
#include "levels/mechanics/roller/canvas_roller_splat.h"

namespace tessarel::testing {
namespace {

using RollState = CanvasRollerSplatCellManager::CanvasRollGameState;
using Results = std::vector<std::string>;

class CanvasRoller : public LevelTemplateTest {
 protected:
  CanvasRoller() : level(Open<CanvasRollerSplatCellManager>("roller")) {}

  float Fill(const char* segment) { return Node(segment).Get<ui::Image>()->fillAmount(); }

  CanvasRollerSplatCellManager& level;
};

TEST_F(CanvasRoller, TheWrongRollerMakesAFalseStartAndFailsAndTheRightOneThenRollsTheRoadToTheWin) {
  const glm::vec3 stand = Node("Wrong").localPosition();
  Play("tap Wrong\nwait 0.2\ntap Right\n");  // a second pick while the first is under way is ignored
  EXPECT_EQ(level.currentCanvasRollGameState, RollState::WrongSelection);
  Wait(1.8);
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_EQ(level.currentCanvasRollGameState, RollState::None);
  EXPECT_EQ(Node("Wrong").localPosition(), stand);  // back on its slot
  Play("tap Right\nwait 0.8\n");
  ASSERT_EQ(level.currentCanvasRollGameState, RollState::WaitingSwipeInput);
  // Standing at the top of the first strip; a swipe the wrong way fails and the level keeps waiting.
  EXPECT_NEAR(Node("Right").localPosition().y, Node("Down").localPosition().y + 150, 0.01);
  Swipe({200, 0});
  EXPECT_EQ(reported, (Results{"failed", "failed"}));
  EXPECT_EQ(level.currentCanvasRollGameState, RollState::WaitingSwipeInput);
  Swipe({0, -200});
  Wait(0.5);
  EXPECT_GT(Fill("Down"), 0.2f);
  EXPECT_LT(Fill("Down"), 0.8f);
  Wait(1.2);
  EXPECT_FLOAT_EQ(Fill("Down"), 0);
  ASSERT_EQ(level.currentCanvasRollGameState, RollState::WaitingSwipeInput);
  Swipe({200, 0});
  Wait(1.5);
  EXPECT_EQ(reported, (Results{"failed", "failed", "won"}));
  EXPECT_EQ(level.currentCanvasRollGameState, RollState::Finalized);
  EXPECT_FLOAT_EQ(Node("Road").localScale().x, 0);
}

TEST_F(CanvasRoller, SegmentsReadTheirDirectionFromTheirFill) {
  const SegmentProperties down = level.ExtractRoadProperties(0, 300);
  EXPECT_EQ(down.direction, 'S');
  EXPECT_FLOAT_EQ(down.angle, 0);
  EXPECT_FLOAT_EQ(down.scale, 1);
  const SegmentProperties across = level.ExtractRoadProperties(1, 150);
  EXPECT_EQ(across.direction, 'E');
  EXPECT_FLOAT_EQ(across.angle, 90);
  EXPECT_FLOAT_EQ(across.scale, 2);
  EXPECT_FLOAT_EQ(across.endPoint.x - across.startPoint.x, 300);
  EXPECT_EQ(level.ExtractRoadProperties(7, 300).direction, 0);
}

TEST_F(CanvasRoller, ARollThatOutrunsItsEndInOneLongFrameStillEnds) {
  Play("tap Right\nwait 0.8\n");
  ASSERT_EQ(level.currentCanvasRollGameState, RollState::WaitingSwipeInput);
  level.rollDuration = 0.25f;
  Swipe({0, -200});
  // One long frame (a stall counts as a third of a second) carries the roller past the end window at once.
  host->Frame(0.5);
  Wait(1);
  EXPECT_EQ(level.currentCanvasRollGameState, RollState::WaitingSwipeInput);
  EXPECT_EQ(level.currentSegmentIndex, 1);
}

TEST_F(CanvasRoller, WithoutMovingOnAfterARollEachRightSwipeFirstTakesTheNextStartThenRolls) {
  level.takePositionAfterRoll = false;
  Play("tap Right\nwait 0.8\n");
  ASSERT_EQ(level.currentCanvasRollGameState, RollState::WaitingSwipeInput);
  // Already at the first start: the swipe rolls at once.
  Swipe({0, -200});
  Wait(0.05);
  EXPECT_EQ(level.currentCanvasRollGameState, RollState::Rolling);
  Wait(1.2);
  ASSERT_EQ(level.currentCanvasRollGameState, RollState::WaitingSwipeInput);
  EXPECT_EQ(level.currentSegmentIndex, 1);
  // The roller waits where the first strip ended, not at the start of the next one.
  EXPECT_NEAR(Node("Right").localPosition().x, Node("Down").localPosition().x, 0.01);
  Swipe({200, 0});
  Wait(0.2);
  EXPECT_EQ(level.currentCanvasRollGameState, RollState::TakingPosition);
  Wait(0.5);
  EXPECT_EQ(level.currentCanvasRollGameState, RollState::Rolling);
  Wait(1.5);
  EXPECT_EQ(reported, Results{"won"});
}

}  // namespace
}  // namespace tessarel::testing
