// The world base: the swipe letters, the mirror's mapping of fingers and UI objects into the world, and the hosting
// level's results and showing of the world.
#include "app/templates/level_template_fixture.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel::testing {
namespace {

TEST(WorldSwipeLetter, HeadingsDiagonalsAndNonsense) {
  const struct {
    glm::vec2 swipe;
    char letter;
  } cases[] = {
      {{0, 10}, 'N'}, {{10, 0}, 'E'}, {{0, -10}, 'S'}, {{-10, 0}, 'W'}, {{0, 0}, 'N'},    {{5, 5}, 'N'},
      {{-5, 5}, 'N'}, {{5, -5}, 'E'}, {{-5, -5}, 'S'}, {{10, 9}, 'E'},  {{-10, -9}, 'W'}, {{NAN, 1}, 'U'},
  };
  for (const auto& c : cases) EXPECT_EQ(WorldSwipeLetter(c.swipe), c.letter) << c.swipe.x << "," << c.swipe.y;
}

class WorldBase : public LevelTemplateTest {
 protected:
  WorldBase() : level(Open<ThreeDimWorldBaseCellManager>("world-base")) {}

  ThreeDimWorldControllerBase& world() { return *level.worldController.Get(); }
  MirrorSelectAndDragController& mirror() { return *level.mirrorController.Get(); }
  InputSystem& input() { return host->scene().System<InputSystem>(); }
  void Frame() { Wait(1 / drive::Runner::kFrameRate); }

  ThreeDimWorldBaseCellManager& level;
};

TEST_F(WorldBase, TheWorldIsARootOfItsOwnAndTheMirrorsObjectsArePlacedInIt) {
  ASSERT_NE(level.worldController.Get(), nullptr);
  tessarel::Node& ball = *world().ReflectionObjects[0].Get();
  EXPECT_EQ(level.worldInstance.Get()->parent(), nullptr);
  // Puck at (150, -225) of 600 x 900 is (0.25, -0.25) of the mirror: (1.5, -2) in limits of 3 x 4; z kept.
  EXPECT_NEAR(ball.localPosition().x, 1.5f, 1e-4);
  EXPECT_NEAR(ball.localPosition().y, -2.0f, 1e-4);
  EXPECT_FLOAT_EQ(ball.localPosition().z, 7);
  // The spare has no partner in the world, yet its translation was the last touch state written.
  EXPECT_NEAR(world().TranslatedTouchPosition.x, -3.0f, 1e-4);
  EXPECT_NEAR(ball.localPosition().x, 1.5f, 1e-4);
  // The way back carries the -0.5 shift.
  const glm::vec2 back = world().GetReflectedPosition(0);
  EXPECT_NEAR(back.x, -0.25f, 1e-4);
  EXPECT_NEAR(back.y, -0.75f, 1e-4);
  EXPECT_EQ(world().GetReflectedPosition(5), glm::vec2(0));
}

TEST_F(WorldBase, FingersReachTheWorldWhereverTheyTouchAndOnlyTheFirstDrags) {
  input().Feed(FingerEvent{FingerPhase::Down, 1, {540 + 150, 960 + 225}});
  Frame();
  EXPECT_TRUE(world().IsTouchOn);
  EXPECT_NEAR(world().TranslatedTouchPosition.x, 1.5f, 1e-3);
  EXPECT_NEAR(world().TranslatedTouchPosition.y, 2.0f, 1e-3);
  EXPECT_NEAR(world().ViewportTouchPosition.y, 0.75f, 1e-4);
  EXPECT_TRUE(world().IsInputInsideLimits);
  // A second finger far outside the mirror reaches the world as it goes down (beyond the limits there), but the
  // first one keeps dragging; lifting the second one reaches the world too.
  world().IsInputInsideLimits = true;
  input().Feed(FingerEvent{FingerPhase::Down, 2, {20, 20}});
  input().Feed(FingerEvent{FingerPhase::Move, 1, {540, 960}});
  Frame();
  EXPECT_NEAR(world().TranslatedTouchPosition.x, 0, 1e-3);
  EXPECT_TRUE(world().IsInputInsideLimits);
  world().TranslateInput(mirror().RescaleFingerPosition({20, 20}));
  EXPECT_FALSE(world().IsInputInsideLimits);
  input().Feed(FingerEvent{FingerPhase::Up, 2, {20, 20}});
  Frame();
  EXPECT_FALSE(world().IsTouchOn);
}

TEST_F(WorldBase, APickedObjectIsCopiedEveryFrameUntilAnyDrop) {
  tessarel::Node& ball = *world().ReflectionObjects[0].Get();
  mirror().PickReflectionObject(0);
  Node("Mirror/Puck").SetLocalPosition({-300, 450, 0});
  Frame();
  EXPECT_NEAR(ball.localPosition().x, -3.0f, 1e-4);
  EXPECT_NEAR(ball.localPosition().y, 4.0f, 1e-4);
  mirror().DropReflectionObject(42);
  EXPECT_EQ(mirror().pickedReflectionObjectIndex, -1);
  Node("Mirror/Puck").SetLocalPosition({0, 0, 0});
  Frame();
  EXPECT_NEAR(ball.localPosition().x, -3.0f, 1e-4);
  // Limits scaled by the border scale, bounds included.
  EXPECT_TRUE(world().IsObjectInsideLimits({3.3f, -4.4f, 99}, 1.1f));
  EXPECT_FALSE(world().IsObjectInsideLimits({3.31f, 0, 0}, 1.1f));
}

TEST_F(WorldBase, ResultsAreReportedAndTheWorldFollowsTheLevelAndGoesWithTheMirror) {
  world().OnSuccessDelegate.Raise();
  world().OnFailureDelegate.Raise();
  EXPECT_EQ(reported, (std::vector<std::string>{"won", "failed"}));
  const Ref<tessarel::Node> worldRoot = level.worldInstance;
  Node("").SetActive(false);
  EXPECT_FALSE(worldRoot->activeSelf());
  Node("").SetActive(true);
  EXPECT_TRUE(worldRoot->activeSelf());
  Node("").Destroy();
  Frame();
  EXPECT_EQ(worldRoot.Get(), nullptr);
}

}  // namespace
}  // namespace tessarel::testing
