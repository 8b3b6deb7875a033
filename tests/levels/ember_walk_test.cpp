// Story chapter 9 on a small world (ember-walk-world.yaml): the steering table, the floors that give way, the liquid
// that fails Ostrel at its exact counts, lava hardening at a touch of water, and a kept level that starts afresh.
#include "app/templates/level_template_fixture.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "levels/mechanics/story/qz_level9.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;
using WalkState = QzLevel9OstrelController::OstrelState;

// World and Ostrel look their node up again on each call instead of holding it. World dereferences
// what it finds at once, so a node that may be gone is checked through Find itself.
class EmberWalk : public LevelTemplateTest {
 protected:
  EmberWalk() : level(Open<QzLevel9CellManager>("ember-walk")) {}

  tessarel::Node& World(const std::string& path) { return *level.worldController->node().Find(path); }
  QzLevel9OstrelController& Ostrel() { return *World("Ostrel").Get<QzLevel9OstrelController>(); }
  // Hands the letter straight to the level's handler, with no finger on the screen. The 0.02 s is
  // short enough that a walk it starts is still under way when the test looks.
  void Swipe(char letter) {
    level.OnFingerSwipe(letter, 0);
    Wait(0.02);
  }
  // The slab is only moved out from under him, not destroyed, so its node can still be found by
  // path.
  void Remove(const std::string& slab) {
    World(slab).SetLocalPosition({40, 40, 0});
    Wait(0.05);
  }
  // Drops are named by the group's first letter and counted from 0: Touch("Lava", 9) brings L0 to
  // L8 onto Ostrel. Each call starts at 0 again, so a following Touch("Lava", 10) adds only L9 and
  // makes ten drops, not nineteen.
  void Touch(const std::string& group, int drops) {
    for (int i = 0; i < drops; ++i)
      World(group + "/" + group.substr(0, 1) + std::to_string(i)).SetWorldPosition(World("Ostrel").WorldPosition());
    Wait(0.05);
  }

  QzLevel9CellManager& level;
};

TEST_F(EmberWalk, EastOfTheStartFailsAndTheWorldIsSetUpAgainHalfASecondLater) {
  Swipe('E');
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Waiting) << "no swipe for half a second after the start";
  Wait(0.5);
  Swipe('S');
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Idle) << "'S' is refused while the floor holds";
  Swipe('E');
  EXPECT_EQ(Ostrel().targetIndex, 1);
  // Called directly because Swipe does not pass on whether the step was taken.
  EXPECT_FALSE(Ostrel().GoToDirection('W')) << "a swipe during a walk is refused";
  Wait(0.4);
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Failure);
  EXPECT_EQ(reported, Results{"failed"});

  // Moved between the failure and the reset, so that the reset has something to put back.
  level.mirrorController->ReflectionObjects[0]->SetLocalPosition({300, -70, 0});  // the key holder moved
  level.mirrorController->ReflectAllPositions();
  // Long enough for the reset, yet short enough to end within the new half second without swipes,
  // which is why the state is Waiting and not Idle.
  Wait(0.6);
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Waiting);
  EXPECT_EQ(Ostrel().currentIndex, 0);
  EXPECT_EQ(glm::vec2(World("Ostrel").localPosition()), glm::vec2(0, 0));
  EXPECT_EQ(glm::vec2(level.mirrorController->ReflectionObjects[0]->localPosition()), glm::vec2(0, -70));
  EXPECT_NEAR(World("Slab0").localPosition().x, 0, 1e-4) << "the slab follows its key holder back";
  EXPECT_EQ(reported, Results{"failed"});
}

TEST_F(EmberWalk, FloorsGivingWayDropHimTwiceOnTheWayToTheGoal) {
  Wait(0.5);
  Remove("Slab0");
  Wait(0.6);
  EXPECT_EQ(Ostrel().currentIndex, 2) << "he falls without a swipe";
  Swipe('E');
  Wait(0.4);
  EXPECT_EQ(Ostrel().currentIndex, 3);
  Swipe('W');
  Wait(0.8);
  EXPECT_EQ(Ostrel().currentIndex, 4);
  Remove("Slab4");
  Wait(0.6);
  EXPECT_EQ(Ostrel().currentIndex, 5);
  EXPECT_TRUE(reported.empty());
  Swipe('N');
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Idle);
  Swipe('E');
  Wait(1.0);
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Success);
  EXPECT_EQ(reported, Results{"won"});

  Touch("Lava", 10);  // a drop after the goal does not turn the win into a failure
  EXPECT_EQ(reported, Results{"won"});
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Success);
}

TEST_F(EmberWalk, TenLavaOrTwelveWaterDropsAtOnceFailHimButFewerNeverDo) {
  Wait(0.5);
  // One short of the limit. The liquids are counted apart: nine and eleven make twenty contacts,
  // and still neither count is full.
  Touch("Lava", 9);
  Wait(1);
  EXPECT_EQ(Ostrel().lavaCount, 9);
  Touch("Water", 11);
  Wait(1);
  EXPECT_TRUE(reported.empty()) << "nine lava and eleven water, however long they stay";
  Touch("Lava", 10);
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Failure);
  Touch("Water", 12);
  EXPECT_EQ(reported, Results{"failed"}) << "contacts are ignored until the reset";
  Wait(0.6);
  EXPECT_EQ(Ostrel().waterCount, 0);
  EXPECT_EQ(Ostrel().lavaCount, 0);
}

TEST_F(EmberWalk, WaterTouchingLavaIsUsedUpAndTheLavaHardensWhereItIs) {
  World("Splash").SetLocalPosition({30.4f, -30, 0});
  Wait(0.05);
  tessarel::Node& drop = World("Drop");
  EXPECT_EQ(level.worldController->node().Find("Splash"), nullptr) << "the water drop is gone";
  EXPECT_EQ(drop.layer(), Level9LavaCollisionTrigger::kHardenedLayer);
  EXPECT_EQ(drop.Get<Rigidbody2D>()->bodyType(), BodyType2D::Static);
  EXPECT_EQ(drop.Get<CircleCollider2D>(), nullptr);
  EXPECT_EQ(World("Drop/Feeler").Get<Level9LavaCollisionTrigger>(), nullptr) << "it acts once";
}

TEST_F(EmberWalk, AFailureOnTheWayStopsHimWhereHeIs) {
  Wait(0.5);
  Remove("Slab0");
  // With the wait in Remove this is about 0.1 s, so he is caught after the fall begins and before
  // he lands at 2.
  Wait(0.05);
  ASSERT_EQ(Ostrel().currentOstrelState, WalkState::Moving);
  Touch("Lava", 10);
  ASSERT_EQ(Ostrel().currentOstrelState, WalkState::Failure);
  const glm::vec3 at = World("Ostrel").localPosition();
  // Must stay under the half second after which the reset would move him back to the start and
  // hide where he stopped.
  Wait(0.3);
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Failure) << "no arrival turns the failure into a walk or a win";
  EXPECT_EQ(World("Ostrel").localPosition(), at);
  EXPECT_EQ(Ostrel().currentIndex, 0);
}

TEST_F(EmberWalk, AKeptLevelThatEndedStartsAfreshWhenShownAgain) {
  Wait(0.5);
  Ostrel().currentOstrelState = WalkState::Success;  // as the last play left it, at the goal
  // No frame runs between hiding, showing and the checks, so the fresh start has to happen in the
  // activation itself.
  level.node().SetActive(false);
  level.node().SetActive(true);
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Waiting);
  EXPECT_EQ(Ostrel().currentIndex, 0);
  Wait(0.6);
  Swipe('E');
  EXPECT_EQ(Ostrel().currentOstrelState, WalkState::Moving) << "the replay can be played";
}

}  // namespace
}  // namespace tessarel::testing
