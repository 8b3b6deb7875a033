// The twist, shake and swipe family: angles and sizes judged every frame, shakes of the phone, a picture shaken from
// side to side, and swipes.
#include <glm/vec3.hpp>

#include "app/templates/level_template_fixture.h"
#include "engine/input/device_motion.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/draggable.h"
#include "engine/ui/widgets/swipe_gesture.h"
#include "engine/ui/widgets/twist_rotate.h"
#include "levels/mechanics/twist/grow_on_target.h"
#include "levels/mechanics/twist/three_rings.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

class TwistLevels : public LevelTemplateTest {
 protected:
  void Frame() { Wait(1 / drive::Runner::kFrameRate); }
  void Turn(const char* node, float degrees) { Node(node).SetLocalEulerAngles({0, 0, degrees}); }
  float Played(const char* node) { return Node(node).localScale().x; }
  InputSystem& Input() { return host->scene().System<InputSystem>(); }
  void Shake() {
    Input().motion().Shake();
    Wait(0.4);
  }
  /// A quick one-finger swipe from the middle of the screen.
  void Swipe(glm::vec2 movement) {
    const glm::vec2 start{540, 960};
    Input().Feed(FingerEvent{FingerPhase::Down, 1, start});
    Frame();
    for (int step = 1; step <= 4; ++step) {
      Input().Feed(FingerEvent{FingerPhase::Move, 1, start + movement * (static_cast<float>(step) / 4)});
      Frame();
    }
    Input().Feed(FingerEvent{FingerPhase::Up, 1, start + movement});
    Wait(0.1);
  }
  /// Puts a finger on the middle of the screen.
  void Hold() {
    Input().Feed(FingerEvent{FingerPhase::Down, 1, {540, 960}});
    Frame();
  }
  /// Moves the held finger to each x from the middle in turn, `seconds` apart.
  void Sway(std::initializer_list<float> xs, double seconds) {
    for (float x : xs) {
      Input().Feed(FingerEvent{FingerPhase::Move, 1, {540 + x, 960}});
      Wait(seconds);
    }
  }
};

TEST_F(TwistLevels, ThePieceMustBeOnTheTargetUprightWithinTenDegreesAndGrownPastItsSize) {
  struct Case {
    const char* level;
    bool onTarget;
    float degrees;
    float scale;
    bool settles;
  };
  for (const Case& c : {Case{"twist-315", true, 279.9f, 3.1f, true}, Case{"twist-315", true, 260.1f, 3.1f, true},
                        Case{"twist-315", true, 280, 3.1f, false}, Case{"twist-315", true, 270, 3, false},
                        Case{"twist-315", false, 270, 4, false}, Case{"twist-316", true, 270, 4, false},
                        Case{"twist-316", true, 275, 5.1f, true}}) {
    auto& level = Open<twist::GrowOnTargetLevel>(c.level);
    reported.clear();
    if (c.onTarget) level.EnterTarget();
    Turn("Piece", c.degrees);
    Node("Piece").SetLocalScale(glm::vec3(c.scale));
    Frame();
    EXPECT_EQ(level.success, c.settles) << c.level << " " << c.degrees << " " << c.scale;
    if (!c.settles) continue;
    EXPECT_FALSE(Node("Piece").Get<ui::TwistRotate>()->enabled());
    Wait(1.2);
    EXPECT_TRUE(reported.empty());  // the step comes half a second after the piece has settled
    Wait(0.5);
    EXPECT_EQ(reported, Results{"won"});
    EXPECT_NEAR(Played("Piece"), c.level == std::string("twist-315") ? 5 : 7, 1e-4);
    EXPECT_NEAR(Node("Piece").localPosition().x, Node("Spot").localPosition().x, 1e-3);
  }
}

TEST_F(TwistLevels, TheTargetControllerFollowsThePlayerOnAndOff) {
  auto& level = Open<twist::GrowOnTargetLevel>("twist-315");
  Play("drag Piece Spot");
  EXPECT_TRUE(level.onTarget);
  Play("drag Piece 100,100");
  EXPECT_FALSE(level.onTarget);
  Turn("Piece", 270);
  Node("Piece").SetLocalScale(glm::vec3(4));
  Frame();
  EXPECT_FALSE(level.success);  // off the target nothing is tested
}

TEST_F(TwistLevels, EachRingIsFoundUprightOnceWithinFifteenDegrees) {
  auto& level = Open<twist::ThreeRingsLevel>("twist-842");
  Turn("Inner", 15);  // the window is open at both ends
  Turn("Middle", 345);
  Frame();
  EXPECT_FALSE(level.innerPartLocated);
  EXPECT_FALSE(level.middlePartLocated);
  Turn("Inner", 14.5f);
  Turn("Middle", 345.5f);
  Frame();
  EXPECT_EQ(Played("Marks/Inner"), 2);
  EXPECT_EQ(Played("Marks/Middle"), 2);
  Turn("Inner", 100);
  Turn("Inner", 0);
  Frame();
  EXPECT_EQ(Played("Marks/Inner"), 2);  // once per ring
  EXPECT_EQ(Played("Marks/Outer"), 1);
  Turn("Outer", -10);  // read as 350
  Frame();
  EXPECT_TRUE(level.outerPartLocated);
}

TEST_F(TwistLevels, FiveQuickCrossingsShakeThePictureLooseAndAPauseStartsAgain) {
  Open("twist-2000");
  Wait(0.5);
  Hold();
  Sway({30, -30, 30, -30}, 0.1);  // four quick crossings: not enough
  EXPECT_FALSE(Node("Rocks").activeSelf());
  Wait(0.3);  // a pause: the next crossing counts 0 again
  Sway({30, -30, 30, -30}, 0.1);
  EXPECT_FALSE(Node("Rocks").activeSelf());
  Sway({30}, 0.1);  // the fifth in a row
  EXPECT_TRUE(Node("Rocks").activeSelf());
  EXPECT_EQ(Played("Marks/Main"), 2);
  EXPECT_EQ(Played("Done"), 2);
  EXPECT_TRUE(reported.empty());
  Wait(1.1);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(TwistLevels, ThePressRunsAtOnceWithOneStepLeftAndAnEarlyShakeUsesItUp) {
  Open("twist-65");
  Play("tap Machine/Start");
  Wait(1.1);
  EXPECT_TRUE(Node("Machine/Area").activeSelf());
  EXPECT_NEAR(Node("Machine/Top").anchoredPosition().y, 335, 1e-3);
  tessarel::Node* const pair[] = {&Node("Machine/Bin"), &Node("Machine/Area")};
  Node("").Get<BaseCellManager>()->NextStepWithInteraction(pair);
  EXPECT_FALSE(Node("Machine/Area").activeSelf());
  Wait(0.6);
  Play("tap Machine/Start");  // one step left: the press comes down at once
  EXPECT_FALSE(Node("Machine/Start").Get<ui::Button>()->interactable());
  Wait(0.6);
  EXPECT_LT(Node("Machine/Bin").localScale().y, 0);
  Wait(1.1);
  EXPECT_EQ(reported, Results{"won"});

  Open("twist-65");
  reported.clear();
  Shake();  // before the bin is in: the press runs on nothing and is used up
  Wait(0.6);
  Play("tap Machine/Start");
  Wait(1.1);
  tessarel::Node* const again[] = {&Node("Machine/Bin"), &Node("Machine/Area")};
  Node("").Get<BaseCellManager>()->NextStepWithInteraction(again);
  Wait(0.6);
  Shake();
  Wait(2);
  EXPECT_TRUE(reported.empty());
}

TEST_F(TwistLevels, ShakesCountOnlyOnceEveryPieceIsPlacedAndEachPlaysTheFinaleAgain) {
  Open("twist-267");
  Shake();
  EXPECT_EQ(Played("Finale"), 1);
  auto* level = Node("").Get<BaseCellManager>();
  tessarel::Node* const first[] = {&Node("A"), &Node("Target")};
  level->NextStepWithInteraction(first);
  Frame();
  EXPECT_EQ(Played("A"), 2);  // the placed piece's own transition
  Shake();
  EXPECT_EQ(Played("Finale"), 1);
  tessarel::Node* const second[] = {&Node("B"), &Node("Target")};
  level->NextStepWithInteraction(second);
  Shake();
  EXPECT_EQ(Played("Finale"), 2);
  Shake();
  EXPECT_EQ(Played("Finale"), 3);
  EXPECT_FALSE(reported.empty());
  EXPECT_EQ(reported.front(), "won");
}

TEST_F(TwistLevels, OnlyASwipeUpFinishesAndEveryOtherSwipeIsAFailure) {
  Open("twist-427");
  Swipe({300, 0});
  Swipe({0, -300});
  EXPECT_EQ(reported, (Results{"failed", "failed"}));
  Swipe({0, 300});
  EXPECT_EQ(Played("M0"), 2);
  EXPECT_EQ(Played("M1"), 1);
  Wait(0.5);
  EXPECT_EQ(Played("M3"), 2);
  Swipe({300, 0});  // after the answer nothing more is judged
  Wait(0.5);
  EXPECT_EQ(reported, (Results{"failed", "failed", "won"}));
}

TEST_F(TwistLevels, TheKeySwipesOnlyNearItsAngleAndThenStopsTurning) {
  Open("twist-811");
  tessarel::Node* const pair[] = {&Node("Key"), &Node("Hole")};
  Node("").Get<BaseCellManager>()->NextStepWithInteraction(pair);
  Frame();
  EXPECT_EQ(Node("Key").Get<ui::Draggable>(), nullptr);
  EXPECT_EQ(Node("Hole").Get<BoxCollider2D>(), nullptr);
  auto* swipe = Node("Door").Get<ui::SwipeGesture>();
  auto* turn = Node("Key").Get<ui::TwistRotate>();
  Turn("Key", 180);
  Frame();
  EXPECT_FALSE(swipe->enabled());
  EXPECT_TRUE(turn->enabled());
  Turn("Key", 206);
  Frame();
  EXPECT_TRUE(swipe->enabled());
  EXPECT_FALSE(turn->enabled());
}

}  // namespace
}  // namespace tessarel::testing
