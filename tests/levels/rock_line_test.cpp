// Story chapter 13 on a small world (rock-line-world.yaml, 50 screen points a unit around the screen's centre): one
// line a try, judged only once the rock has rested a second, and a closing that no reset undoes.
#include "app/templates/level_template_fixture.h"
#include "core/ui/line_renderer.h"
#include "engine/input/input_system.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "levels/mechanics/story/qz_level13.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;
using LoveBallState = QzLevel13GameController::LoveBallGameState;

// The tests draw with a finger in world units and let the physics run, then read the game
// controller's state, its list of drawn lines and the reported results. Lifting the finger ends
// the line and drops the rock, after which the level either fails and sets itself up again or
// settles and closes. Where the rock's path does not matter, a tap far from it releases the rock
// and the test puts it where it is needed.
class RockLine : public LevelTemplateTest {
 protected:
  // The level is opened while the reference is bound, so the helpers below can use it from the
  // first line of a test.
  RockLine() : level(Open<QzLevel13CellManager>("rock-line")) {}

  QzLevel13GameController& Game() { return *level.worldInstance->Get<QzLevel13GameController>(); }
  tessarel::Node& Rock() { return *Game().rockObject.Get(); }
  // World (8, 8) becomes (540 + 400, 960 + 400) = (940, 1360) on the screen.
  static glm::vec2 Screen(glm::vec2 world) { return glm::vec2(540, 960) + world * 50.0f; }
  void Finger(FingerPhase phase, glm::vec2 world) {
    host->scene().System<InputSystem>().Feed(FingerEvent{phase, 1, Screen(world)});
    // One frame passes after each event, so the game handles them one by one, and a whole Line
    // takes twelve frames.
    Wait(1 / drive::Runner::kFrameRate);
  }
  void Line(glm::vec2 from, glm::vec2 to) {
    Finger(FingerPhase::Down, from);
    for (int step = 1; step <= 10; ++step)
      Finger(FingerPhase::Move, from + (to - from) * (static_cast<float>(step) / 10));
    Finger(FingerPhase::Up, to);
  }
  // After a failure the rock must be static again at (0, 5) with no line left over, or the next
  // try would begin with the rock already falling.
  void ExpectBackAtStart() {
    EXPECT_EQ(Game().currentGameState, LoveBallState::Drawing);
    EXPECT_EQ(Rock().Get<Rigidbody2D>()->bodyType(), BodyType2D::Static);
    EXPECT_NEAR(Rock().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(Rock().localPosition().y, 5, 1e-4);
    EXPECT_TRUE(Game().drawnMeshList.empty());
  }

  QzLevel13CellManager& level;
};

TEST_F(RockLine, ATapStillDropsTheRockAndAFallOffTheSceneFailsAtOnceAndSetsItUpAgain) {
  // The tap is well away from the rock at x 0, so its mark does not get in the way of the fall.
  Finger(FingerPhase::Down, {8, 8});
  Finger(FingerPhase::Up, {8, 8});
  ASSERT_EQ(Game().currentGameState, LoveBallState::BallsInMotion);
  ASSERT_EQ(Game().drawnMeshList.size(), 1u);
  EXPECT_EQ(Game().drawnMeshList[0]->Get<PolygonCollider2D>(), nullptr) << "a tap has no area to hold";
  Finger(FingerPhase::Down, {-8, 8});  // one line a try
  Finger(FingerPhase::Up, {-8, 8});
  EXPECT_EQ(Game().drawnMeshList.size(), 1u);

  Wait(1.4);  // nothing under it: a free fall past the scene's bottom (11 units), without the second's wait
  EXPECT_EQ(reported, Results{"failed"});
  ExpectBackAtStart();
  // Just the press is sent, since the current line exists while the finger is down.
  Finger(FingerPhase::Down, {1, 1});
  EXPECT_TRUE(Game().currentLine.Get()) << "a new line can be drawn";
}

TEST_F(RockLine, APressOutsideTheDrawingStartsNoLine) {
  Finger(FingerPhase::Down, {0, -10.5f});  // below the world, where the level's controls are
  Finger(FingerPhase::Up, {0, -10.5f});
  EXPECT_EQ(Game().currentGameState, LoveBallState::Drawing);
  EXPECT_TRUE(Game().drawnMeshList.empty());
  // Had the press started a line, lifting the finger would have dropped the rock and a failure
  // would be reported within this time.
  Wait(2);
  EXPECT_TRUE(reported.empty());
}

TEST_F(RockLine, MovesOfTheMinimumOrLessAddNoPoint) {
  Finger(FingerPhase::Down, {0, 0});
  EXPECT_EQ(Game().fingerPoints.size(), 2u) << "the first point twice";
  Finger(FingerPhase::Move, {0.14f, 0});  // the template's minimum is 0.15
  EXPECT_EQ(Game().fingerPoints.size(), 2u);
  Finger(FingerPhase::Move, {0.4f, 0});
  // Two entries from the press and two from the move make four.
  ASSERT_EQ(Game().fingerPoints.size(), 4u) << "each new point is kept as two, 0.1 above and below";
  EXPECT_NEAR(Game().fingerPoints[2].y, -73.4f + 0.1f, 1e-3);
  // The drawn line gets one point for the move, so it holds 2 + 1 = 3 where fingerPoints holds 4.
  EXPECT_EQ(Game().lineRendererComp->m_points->size(), 3u);
  Wait(0.2);  // a finger held still adds nothing
  // The distance is taken from the last kept point, not from the first: 0.42 is just 0.02 from
  // 0.4.
  Finger(FingerPhase::Move, {0.42f, 0});
  EXPECT_EQ(Game().fingerPoints.size(), 4u);
}

TEST_F(RockLine, ARockRestingBesideTheHollowFailsAfterASecondAndOneRestingInItWins) {
  Line({-2, 3}, {2, 3});  // a shelf right under the rock
  Wait(0.9);
  EXPECT_TRUE(reported.empty()) << "still within its second of rest";
  // About 1.5 s have passed since the line was finished, enough for the rock to land and rest its
  // second.
  Wait(0.6);
  EXPECT_EQ(reported, Results{"failed"});
  ExpectBackAtStart();

  Finger(FingerPhase::Down, {-8, 8});
  Finger(FingerPhase::Up, {-8, 8});
  // The rock is moved after the tap has released it; before that it is static and the game is
  // still in its drawing state.
  Rock().SetLocalPosition({6, -2.2f, 0});  // into the hollow, on its floor
  Wait(1.0);
  EXPECT_TRUE(Game().targetController->IsRockStuckAtTarget) << "the level's first entry counts at once";
  // Contact with the hollow is not enough to finish: the state changes after the rock has also had
  // its second of rest.
  Wait(0.4);
  EXPECT_EQ(Game().currentGameState, LoveBallState::Finalized);
  EXPECT_TRUE(host->scene().Find("Canvas/Level/Plug")->activeSelf()) << "the first three transitions start at once";
  EXPECT_FALSE(host->scene().Find("Canvas/Level/Fourth")->activeSelf());
  // Resetting now would set the rock up again in the middle of the closing, so the state has to
  // stay as it is.
  level.Reset();
  EXPECT_EQ(Game().currentGameState, LoveBallState::Finalized) << "a settled rock ignores resets";
  Wait(0.6);
  EXPECT_TRUE(host->scene().Find("Canvas/Level/Fourth")->activeSelf());
  // The fourth transition has started but the win is still to come; it arrives along with the
  // fifth.
  EXPECT_EQ(reported, Results{"failed"});
  Wait(1.0);
  EXPECT_TRUE(host->scene().Find("Canvas/Level/Fifth")->activeSelf());
  EXPECT_EQ(reported, (Results{"failed", "won"}));
  EXPECT_EQ(Rock().Get<ui::Graphic>()->color().a, 0) << "rock and lava have faded out";
}

TEST_F(RockLine, AClosingCutShortByLeavingTheLevelWinsNothing) {
  Finger(FingerPhase::Down, {-8, 8});
  Finger(FingerPhase::Up, {-8, 8});
  Rock().SetLocalPosition({6, -2.2f, 0});
  // As in the test above, 1.4 s are enough for the rock to settle and the closing to begin.
  Wait(1.4);
  ASSERT_EQ(Game().currentGameState, LoveBallState::Finalized);
  // The empty path is the level's own node, so this takes the whole level away while its win is
  // still pending.
  Node("").Destroy();
  Wait(2);
  EXPECT_TRUE(reported.empty()) << "the win due 1.5 s later would have gone to whatever is played next";
}

TEST_F(RockLine, TheHollowWantsASecondOfContactAfterTheRockHasLeftItOnce) {
  auto& hollow = *Game().targetController.Get();
  Finger(FingerPhase::Down, {-8, 8});
  Finger(FingerPhase::Up, {-8, 8});
  Rock().SetLocalPosition({6, -2.2f, 0});
  // The first entry sets the flag within a tenth of a second, with no second of contact.
  Wait(0.1);
  EXPECT_TRUE(hollow.IsRockStuckAtTarget);
  Rock().SetLocalPosition({-3, -2.2f, 0});
  // Leaving clears both flags, so contact time from the first visit does not count towards the
  // next.
  Wait(0.05);
  EXPECT_FALSE(hollow.IsRockAtTarget);
  EXPECT_FALSE(hollow.IsRockStuckAtTarget);
  Rock().SetLocalPosition({6, -2.2f, 0});
  // Halfway through the second the rock is at the target but not yet stuck; after 0.6 s more, 1.1
  // s in all, it is.
  Wait(0.5);
  EXPECT_TRUE(hollow.IsRockAtTarget);
  EXPECT_FALSE(hollow.IsRockStuckAtTarget);
  Wait(0.6);
  EXPECT_TRUE(hollow.IsRockStuckAtTarget);
}

}  // namespace
}  // namespace tessarel::testing
