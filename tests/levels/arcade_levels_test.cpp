// The arcade levels: the run through the doors, the claw machine and its reels, the pop-up targets, and the snowball
// and lawn mower on the canvas roller's road.
#include "app/templates/level_template_fixture.h"
#include "engine/input/input_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "levels/mechanics/fair/qz_level23_cell_manager.h"
#include "levels/mechanics/popup/level58_cell_manager.h"
#include "levels/mechanics/roller/canvas_roller_splat.h"
#include "levels/mechanics/run/level183_cell_manager.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;
using RunState = Level183CellManager::RunState;

class ArcadeLevels : public LevelTemplateTest {
 protected:
  float TapThreshold() { return host->scene().System<InputSystem>().fingers().tapThreshold(); }
};

TEST_F(ArcadeLevels, TheBoyRunsLegByLegBacksAwayFromAShutDoorAndWinsAtTheGoal) {
  auto& level = Open<Level183CellManager>("run183");
  Swipe({200, 0});  // the first leg runs up
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_EQ(level.currentRunState, RunState::None);
  // Something tagged "Target" in the first door shuts it: the boy arrives, turns and walks back at a third of his
  // speed; while he does, only the leg's own letter counts.
  Node("Field/Goose").SetLocalPosition({0, -200, 0});
  Wait(0.1);
  Swipe({0, 200});
  EXPECT_EQ(level.currentRunState, RunState::Running);
  Swipe({200, 0});  // ignored while he runs
  EXPECT_EQ(reported, Results{"failed"});
  Wait(0.15);
  ASSERT_EQ(level.currentRunState, RunState::Returning);
  EXPECT_EQ(level.currentStage, 1);
  Wait(0.5);
  EXPECT_EQ(level.currentRunState, RunState::None);
  EXPECT_EQ(level.currentStage, 0);
  EXPECT_EQ(glm::vec2(Node("Field/Boy").localPosition()), glm::vec2(0, -300));
  // The goose gone, the door opens and the three legs run through to the goal.
  Node("Field/Goose").SetLocalPosition({400, 400, 0});
  Wait(0.1);
  Swipe({0, 200});
  Wait(0.4);
  EXPECT_EQ(level.currentStage, 2);
  Swipe({200, 0});
  Wait(0.4);
  Swipe({0, -200});
  Wait(0.4);
  EXPECT_EQ(level.currentRunState, RunState::Finalized);
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(ArcadeLevels, TheRunHandsBackTheTapThresholdItFoundWhicheverIsDisabledFirst) {
  const float before = 0.2f;  // the touch library's own
  Open<Level183CellManager>("run183");
  EXPECT_FLOAT_EQ(TapThreshold(), 1);
  Node("").SetActive(false);
  EXPECT_FLOAT_EQ(TapThreshold(), before);
  Node("").SetActive(true);
  Node("Field").SetActive(false);  // the listener first, then the level
  Node("").SetActive(false);
  EXPECT_FLOAT_EQ(TapThreshold(), before);
}

TEST_F(ArcadeLevels, TheClawTakesTheToyUnderItAndOnlyTheFourthWins) {
  auto& level = Open<QzLevel23CellManager>("fair523");
  struct Case {
    float x;
    int toy;
  };
  // Four toys over a span of 400: a quarter each; the left stop is toy 0 and the right stop the last toy.
  for (const Case c :
       {Case{-200, 0}, Case{-101, 0}, Case{-99, 1}, Case{99, 2}, Case{101, 3}, Case{200, 3}, Case{-201, -1}}) {
    Node("Cabinet/Claw").SetLocalPosition({c.x, 200, 0});
    EXPECT_EQ(level.ToyUnderClaw(), c.toy) << c.x;
  }
  // A wrong toy goes up with the claw and back into the row.
  Node("Cabinet/Claw").SetLocalPosition({-50, 200, 0});
  level.BeginClawTransition();
  Wait(0.6);
  EXPECT_EQ(Node("Cabinet/Claw/Grip").ChildCount(), 1u);
  Wait(0.5);
  EXPECT_EQ(Node("Cabinet/Toys").ChildCount(), 4u);
  EXPECT_TRUE(reported.empty());
  // Held right, the claw runs to its stop and no further; a grab there wins after the final panel.
  level.StartGoingRight();
  Wait(0.6);
  level.StopGoingRight();
  EXPECT_FLOAT_EQ(Node("Cabinet/Claw").localPosition().x, 200);
  level.BeginClawTransition();
  Wait(1.2);
  EXPECT_FLOAT_EQ(Node("Final").localScale().x, 2);
  EXPECT_TRUE(reported.empty());
  Wait(0.5);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(ArcadeLevels, AReelSpinsUpAndStopsAtAWrapOnceSlowed) {
  auto& level = Open<QzLevel23CellManager>("fair523");
  auto& reel = *Node("Reel").Get<QzLevel23SlotController>();
  EXPECT_EQ(reel.itemEndPosition, glm::vec2(0, -200));
  level.StartSlotMachine();
  Wait(1);
  EXPECT_GE(reel.speed, reel.spinMaxSpeed);
  for (const char* item : {"Reel/A", "Reel/B", "Reel/C"}) {
    EXPECT_LE(Node(item).localPosition().y, 100.01f);
    EXPECT_GE(Node(item).localPosition().y, -200);
  }
  level.StopSlotMachine();
  Wait(9);
  EXPECT_EQ(reel.currentSlotState, QzLevel23SlotController::SlotState::Idle);
  EXPECT_LE(reel.speed, QzLevel23SlotController::MIN_SPEED);
}

TEST_F(ArcadeLevels, PopUpTargetsCountRightTapsInARowAndNeverShareAHole) {
  auto& level = Open<Level58CellManager>("popup58");
  auto& good = *Node("Good/Target").Get<Level58Target>();
  auto& bad = *Node("Bad/Target").Get<Level58Target>();
  // With every hole taken there is no free one to give, and the search ends.
  good.currentPositionIndex = 0;
  bad.currentPositionIndex = 1;
  EXPECT_EQ(level.RandomPlaceIndex(-1), -1);
  bad.currentPositionIndex = -1;
  EXPECT_EQ(level.RandomPlaceIndex(0), 1);
  good.currentPositionIndex = -1;
  Wait(1.2);  // both are up by now, in different holes
  ASSERT_TRUE(good.showing && bad.showing);
  EXPECT_NE(good.currentPositionIndex, bad.currentPositionIndex);
  level.TrueTarget(&Node("Good/Target"));
  level.TrueTarget(&Node("Good/Target"));
  EXPECT_EQ(Node("Count").Get<ui::Label>()->text(), "4");
  level.FalseTarget(&Node("Bad/Target"));
  EXPECT_EQ(Node("Count").Get<ui::Label>()->text(), "6");
  for (int i = 0; i < 3; ++i) level.TrueTarget(&Node("Good/Target"));
  EXPECT_EQ(reported, Results{"won"});
}

}  // namespace
}  // namespace tessarel::testing
