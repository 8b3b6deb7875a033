// The pinch family: each member watches its shield's scale, fires once past its threshold (exactly at it does not
// count), stops the pinch or lets it go on, and lets what the player sees follow the shield. The stages are written
// here, one line of the level's own fields on a shared scene.
#include <fstream>

#include "app/input/collision_listeners.h"
#include "app/templates/level_template_fixture.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"
#include "engine/ui/widgets/pinch_scale.h"
#include "engine/ui/widgets/selectable.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

/// The shared scene: the shield with its pinch, the object that follows it, a target to drop on, and transitions that
/// count their plays in the x scale of Done (and Drop, under the target).
constexpr const char* kStage = R"(
anchor: stretch
children:
  - Shield: {size: 100}
    PinchScale: {minScale: 0.1, maxScale: 5}
  - Shield2: {size: 100}
    PinchScale: {minScale: 0.1, maxScale: 5}
  - Shield3: {size: 100}
    PinchScale: {minScale: 0.1, maxScale: 5}
  - Mirror: {size: [100, 50]}
  - Done: {size: 10, scale: 0}
    Transition: {steps: [{scale: {by: 1}}]}
  - Done2: {size: 10, scale: 0}
    Transition: {steps: [{scale: {by: 1}}]}
  - Done3: {size: 10, scale: 0}
    Transition: {steps: [{scale: {by: 1}}]}
  - Piece: {size: 10, tag: Player}
    CollisionEnterListener: {interactWithTarget: true, enabled: false}
  - Target: {size: 10, tag: Target}
    Rigidbody2D: {bodyType: Kinematic}
    BoxCollider2D: {isTrigger: true}
    Draggable: {}
    children:
      - Drop: {size: 10, scale: 0}
        Transition: {steps: [{scale: {by: 1}}]}
)";

class PinchLevels : public LevelTemplateTest {
 protected:
  /// Shows the shared scene with `level` as the root's component line (its class and fields).
  BaseCellManager& Stage(const std::string& level) {
    const auto path = folder.path() / "pinch.yaml";
    std::ofstream(path) << "name: Level\n" << level << "\n" << kStage;
    return OpenFile(path.string(), "Level");
  }
  void Scale(const char* node, float x) {
    Node(node).SetLocalScale({x, x, 1});
    Wait(2 / drive::Runner::kFrameRate);
  }
  float Plays(const char* node) { return Node(node).localScale().x; }
  bool Pinchable(const char* node) { return Node(node).Get<ui::PinchScale>() != nullptr; }
};

/// Calls a template-bound operation by name, as a transition step or a button would.
void CallWith(BaseCellManager& level, const char* operation, Argument argument = {}) {
  const OperationInfo* op = level.RuntimeType()->FindOperation(operation);
  ASSERT_NE(op, nullptr) << operation;
  Binding{&level, op, {std::move(argument)}}.Invoke();
}

struct Member {
  const char* level;
  float before;  // at the threshold, or short of it: nothing happens
  float past;
  bool stopsPinch;
  float mirrored;  // what the follower's scale x is once past (0: it does not follow)
};

TEST_F(PinchLevels, EachMemberFiresOnceJustPastItsThresholdAndStopsThePinchOnlyWhereItSays) {
  const Member members[] = {
      {"Level341CellManager: {shield: Shield, iceberg: Mirror, finalTransitions: Done}", 0.5f, 0.49f, true, 0.49f},
      {"Level101CellManager: {shield: Shield, wallet: Mirror, shieldRotate: Done2, finalTransitions: Done}", 0.8f,
       0.79f, true, 0.79f},
      {"Level362CellManager: {shield: Shield, lake: Mirror, finalTransitions: Done}", 1.75f, 1.76f, true, 1.76f},
      {"Level742CellManager: {shield: Shield, ants: Mirror, finalTransitions: Done}", 1.25f, 1.26f, true, 1.26f},
      {"Level673CellManager: {shield: Shield, punch: Mirror, finalTransitions: Done}", 2, 2.1f, true, 0.42f},
      {"Level701CellManager: {shield: Shield, scaleTransitions: Done}", 0.8f, 0.7f, false, 0},
      {"Level710CellManager: {shield: Shield, scaleTransitions: Done}", 1.1f, 1.2f, false, 0},
      {"Level619CellManager: {shield: Shield, planeTransition: Done}", 1.2f, 1.3f, false, 0},
  };
  for (const Member& member : members) {
    SCOPED_TRACE(member.level);
    Stage(member.level);
    Scale("Shield", member.before);
    EXPECT_EQ(Plays("Done"), 0);
    Scale("Shield", member.past);
    EXPECT_EQ(Plays("Done"), 1);
    EXPECT_EQ(Pinchable("Shield"), !member.stopsPinch);
    if (member.mirrored != 0) {
      EXPECT_FLOAT_EQ(Node("Mirror").localScale().x, member.mirrored);
    }
    // Further pinching changes nothing: no second play, and the follower stays where the crossing left it.
    Scale("Shield", member.past < member.before ? 0.2f : 3);
    EXPECT_EQ(Plays("Done"), 1);
    if (member.mirrored != 0) {
      EXPECT_FLOAT_EQ(Node("Mirror").localScale().x, member.mirrored);
    }
    EXPECT_TRUE(reported.empty());
  }
}

TEST_F(PinchLevels, TheCloudTakesTheShieldsScaleOnlyAtTheCrossingAnd730CanBeArmedAgain) {
  Stage("Level118CellManager: {shield: Shield, cloud: Mirror, scaleTransitions: Done}");
  Scale("Shield", 1.05f);
  EXPECT_EQ(Node("Mirror").localScale().x, 1);
  Scale("Shield", 1.3f);
  EXPECT_FLOAT_EQ(Node("Mirror").localScale().x, 1.3f);
  Scale("Shield", 2);
  EXPECT_FLOAT_EQ(Node("Mirror").localScale().x, 1.3f);
  EXPECT_EQ(Plays("Done"), 1);

  auto& level = Stage("Level730CellManager: {shield: Shield, scaleInTransitions: Done}");
  Scale("Shield", 1.2f);
  Scale("Shield", 1.5f);
  EXPECT_EQ(Plays("Done"), 1);
  CallWith(level, "Reset");
  Wait(2 / drive::Runner::kFrameRate);
  EXPECT_EQ(Node("Shield").localScale(), glm::vec3(1));
  EXPECT_EQ(Plays("Done"), 1);
  Scale("Shield", 1.2f);
  EXPECT_EQ(Plays("Done"), 2);
}

TEST_F(PinchLevels, TheStarCountsOnlyInsideItsRangeAndOnlyWhenLookedAtOnceASecond) {
  Stage("Level89CellManager: {mainStar: Shield, finalTransition: Done}");
  Scale("Shield", 0.9f);
  Wait(1.1);
  Scale("Shield", 2.5f);
  Wait(1);
  EXPECT_EQ(Plays("Done"), 0);
  // Inside the range between two looks, and out again before the next: not seen.
  Scale("Shield", 1.5f);
  Scale("Shield", 3);
  Wait(1);
  EXPECT_EQ(Plays("Done"), 0);
  Scale("Shield", 0.95f);
  for (int look = 0; look < 24 && Plays("Done") == 0; ++look) Wait(0.05);
  EXPECT_EQ(Plays("Done"), 1);
  Wait(1.4);
  EXPECT_TRUE(reported.empty());
  Wait(0.2);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(PinchLevels, TheThreeShieldsShrinkInAnyOrderEachOnceAndTheirTransitionsCountTheWin) {
  auto& level = Stage(
      "Level275CellManager: {questionStepSize: 3, shield: [Shield, Shield2, Shield3], "
      "transitionss: [Done, Done2, Done3]}");
  Scale("Shield3", 0.39f);
  Scale("Shield", 0.4f);
  EXPECT_EQ(Plays("Done3"), 1);
  EXPECT_EQ(Plays("Done"), 0);
  Scale("Shield", 0.3f);
  Scale("Shield3", 0.2f);
  Scale("Shield2", 0.1f);
  EXPECT_EQ(Plays("Done"), 1);
  EXPECT_EQ(Plays("Done2"), 1);
  EXPECT_EQ(Plays("Done3"), 1);
  EXPECT_FALSE(Pinchable("Shield") || Pinchable("Shield2") || Pinchable("Shield3"));
  // The transitions call NextStep; the third completes the count.
  level.NextStep();
  level.NextStep();
  EXPECT_TRUE(reported.empty());
  level.NextStep();
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(PinchLevels, ZoomTransitionsRestartEveryFrameWhileZoomedUntilTheQuestionIsSolved) {
  auto& level = Stage(
      "Level685CellManager: {shieldA: Shield, shieldB: Shield2, zoomATransitions: Done, zoomBTransitions: Done2}");
  Scale("Shield", 1.2f);
  EXPECT_EQ(Plays("Done"), 0);
  Scale("Shield", 1.3f);
  const float zoomed = Plays("Done");
  EXPECT_GE(zoomed, 1);
  Wait(2 / drive::Runner::kFrameRate);
  EXPECT_GT(Plays("Done"), zoomed);
  CallWith(level, "Reset");
  EXPECT_EQ(Node("Shield").localScale(), glm::vec3(1));
  const float afterReset = Plays("Done");
  Wait(0.1);
  EXPECT_EQ(Plays("Done"), afterReset);
  CallWith(level, "QuestionSolved");
  Scale("Shield2", 2);
  EXPECT_EQ(Plays("Done2"), 0);
}

TEST_F(PinchLevels, PinchThenDropWinsAfterBothStepsInEitherOrder) {
  // 656: the pinch switches the moon's listener on; the drop glides the moon onto the target and stills the target.
  auto& moon = Stage(
      "Level656CellManager: {questionStepSize: 2, finalTranstionEndTime: 0.5, shield: Shield, moon: Mirror, "
      "moonCollisionEnterListener: Piece, scaleTransitions: Done, effectedObject: Done2}");
  Node("Target").SetLocalPosition({300, 0, 0});
  Scale("Shield", 1.5f);
  EXPECT_EQ(Node("Mirror").Size(), glm::vec2(150, 75));
  EXPECT_TRUE(Node("Piece").Get<CollisionEnterListener>()->enabled());
  EXPECT_EQ(moon.stepSize(), 1);
  Scale("Shield", 3);
  EXPECT_EQ(Node("Mirror").Size(), glm::vec2(150, 75));
  moon.NextStepWithInteraction(Objects{&Node("Piece"), &Node("Target")});
  Wait(2 / drive::Runner::kFrameRate);
  EXPECT_FALSE(Node("Target").Get<Rigidbody2D>() || Node("Target").Get<BoxCollider2D>() ||
               Node("Target").Get<ui::Draggable>());
  EXPECT_EQ(Plays("Target/Drop"), 1);
  EXPECT_EQ(Plays("Done2"), 1);
  Wait(0.45);
  EXPECT_FLOAT_EQ(Node("Piece").WorldPosition().x, Node("Target").WorldPosition().x);
  EXPECT_TRUE(reported.empty());
  Wait(0.1);
  EXPECT_EQ(reported, Results{"won"});
  // A drop after the full count is refused.
  moon.NextStepWithInteraction(Objects{&Node("Piece"), &Node("Target")});
  EXPECT_EQ(moon.stepSize(), 2);

  // 808: dropped first, pinched second; a drag's start shows the donut picture on the named image.
  reported.clear();
  auto& donut = Stage(
      "Level808CellManager: {questionStepSize: 2, finalTranstionEndTime: 0.5, shield: Shield, donut: Mirror, "
      "donutSprite: \"emoji:doughnut\", scaleTransitions: Done, effectedObject: Done2}");
  Node("Done3").Add<ui::Image>();
  CallWith(donut, "OnDragStart", Ref<tessarel::Node>(&Node("Done3")));
  EXPECT_EQ(Node("Done3").Get<ui::Image>()->pictureName(), "emoji:doughnut");
  donut.NextStepWithInteraction(Objects{&Node("Piece"), &Node("Target")});
  EXPECT_EQ(donut.stepSize(), 1);
  Scale("Shield", 1.25f);
  EXPECT_EQ(donut.stepSize(), 1);
  Scale("Shield", 1.3f);
  EXPECT_EQ(donut.stepSize(), 2);
  Wait(0.6);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(PinchLevels, WithoutScaleTransitionsThePinchCannotFinishTheLevel) {
  auto& level =
      Stage("Level808CellManager: {questionStepSize: 2, finalTranstionEndTime: 0, shield: Shield, donut: Mirror}");
  Scale("Shield", 2);
  EXPECT_FALSE(Pinchable("Shield"));
  EXPECT_EQ(level.stepSize(), 0);
  level.NextStepWithInteraction(Objects{&Node("Piece"), &Node("Target")});
  Wait(0.5);
  EXPECT_TRUE(reported.empty());
}

TEST_F(PinchLevels, TheCatFollowsEvenAfterTheWinAndCanBeHeldAfterASecond) {
  auto& level =
      Stage("Level55CellManager: {shield: Shield, catImage: Mirror, sfx1: Done3, sfx2: Done2, transitionss: Done}");
  EXPECT_EQ(Plays("Done3"), 1);  // the start's sound
  EXPECT_FALSE(Node("Mirror").Get<ui::Selectable>());
  Wait(1);
  EXPECT_TRUE(Node("Mirror").Get<ui::Selectable>());
  Scale("Shield", 1.9f);
  EXPECT_EQ(Plays("Done"), 0);
  Scale("Shield", 2);
  EXPECT_EQ(Plays("Done"), 1);
  EXPECT_EQ(Plays("Done2"), 1);
  EXPECT_FALSE(Pinchable("Shield"));
  Node("Shield").SetLocalScale({2.5f, 2.5f, 1});
  Wait(2 / drive::Runner::kFrameRate);
  EXPECT_FLOAT_EQ(Node("Mirror").localScale().x, 2.5f);
  level.NextStep();
  Wait(0.45);
  EXPECT_TRUE(reported.empty());
  Wait(0.1);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(PinchLevels, TheKeyCountsItsStepOnlyWhenItsTransitionsExist) {
  auto& level = Stage(
      "Level274CellManager: {shield: Shield, keyImage: Mirror, transitionss: Done, finalTransitionWaitTime: 0.5}");
  Scale("Shield", 0.4f);
  EXPECT_EQ(Plays("Done"), 0);
  Scale("Shield", 0.39f);
  EXPECT_EQ(Plays("Done"), 1);
  EXPECT_EQ(level.stepSize(), 1);
  EXPECT_FLOAT_EQ(Node("Mirror").localScale().x, 0.39f);

  auto& bare = Stage("Level274CellManager: {shield: Shield, keyImage: Mirror, transitionss: Mirror}");
  Scale("Shield", 0.3f);
  Wait(1.5);
  EXPECT_EQ(bare.stepSize(), 0);
  EXPECT_TRUE(reported.empty());
}

}  // namespace
}  // namespace tessarel::testing
