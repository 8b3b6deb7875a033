// The shooting, catching and dodging levels: the balloon range's bow and count, the glove's catches, and the bird
// that keeps out of the bullet's way.
#include "app/templates/level_template_fixture.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/ui/image.h"
#include "levels/mechanics/shoot/balloon_range.h"
#include "levels/mechanics/shoot/catch_and_dodge.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

class ShootingLevels : public LevelTemplateTest {
 protected:
  /// Drops a copy of a balloon or ball template at a place of the level.
  tessarel::Node& Put(const std::string& original, glm::vec2 at) {
    tessarel::Node& copy = Node("").Adopt(Node(original).Clone());
    copy.SetLocalPosition({at, 0});
    copy.SetActive(true);
    return copy;
  }
  glm::vec2 Velocity(tessarel::Node& node) { return node.Get<Rigidbody2D>()->velocity(); }
};

TEST_F(ShootingLevels, TheBowReloadsAfterEachShotAndAPressWithoutAnArrowOnlyReloads) {
  Level848ArrowScript::RedBalloonCount = 7;  // left over from an earlier play in the same run
  auto& level = Open<Level848CellManager>("shoot-range");
  EXPECT_EQ(Level848ArrowScript::RedBalloonCount, 0);
  level.ShootButton();  // nothing on the bow yet: nothing happens, and no second reload starts
  EXPECT_EQ(level.currentArrow.Get(), nullptr);
  Wait(0.55);
  tessarel::Node* first = level.currentArrow.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(glm::vec2(first->localPosition()), glm::vec2(-400, 0));
  EXPECT_EQ(Velocity(*first), glm::vec2(0, 0));
  level.ShootButton();
  EXPECT_EQ(Velocity(*first), glm::vec2(2000, 0));
  Wait(0.55);
  tessarel::Node* second = level.currentArrow.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // A balloon drifting into the waiting arrow takes it away; a press then still loads the next one.
  tessarel::Node& drifter = Put("Templates/Plain", {-400, 0});
  Wait(0.1);
  EXPECT_EQ(level.currentArrow.Get(), nullptr);
  drifter.SetLocalPosition({0, -500, 0});
  level.ShootButton();
  Wait(0.55);
  EXPECT_NE(level.currentArrow.Get(), nullptr);
  EXPECT_TRUE(reported.empty());
}

TEST_F(ShootingLevels, OnlyRedBalloonsCountAndTwoHitsInOneStepStillWinOnce) {
  auto& level = Open<Level848CellManager>("shoot-range");
  Wait(0.55);
  // A plain balloon in the arrow's way bursts (clear picture, burst shown) but does not count.
  tessarel::Node& plain = Put("Templates/Plain", {0, 0});
  const Ref<tessarel::Node> plainLeft = &plain;
  level.ShootButton();
  Wait(0.3);
  EXPECT_EQ(Level848ArrowScript::RedBalloonCount, 0);
  EXPECT_EQ(plain.Get<ui::Image>()->color().a, 0);
  EXPECT_TRUE(plain.Find("Burst")->activeSelf());
  Wait(0.5);
  EXPECT_EQ(plainLeft.Get(), nullptr);
  // A count that jumps past the steps (two arrows in one physics step) still wins, once.
  Level848ArrowScript::RedBalloonCount = 3;
  Wait(0.1);
  EXPECT_TRUE(level.completed);
  Wait(0.1);
  EXPECT_EQ(reported, Results{"won"});
  // A red one counts.
  Level848ArrowScript::RedBalloonCount = 0;
  Put("Templates/Red", {0, 0});
  level.ShootButton();
  Wait(0.3);
  EXPECT_EQ(Level848ArrowScript::RedBalloonCount, 1);
}

TEST_F(ShootingLevels, TheGloveCountsBaseBallsButTheCatchIsJudgedOnlyOnceTheThrowingStops) {
  Level845BallScript::BallCount = 5;
  auto& level = Open<Level845CellManager>("shoot-glove");
  EXPECT_EQ(Level845BallScript::BallCount, 0);
  EXPECT_TRUE(level.isActive);
  tessarel::Node& egg = Put("Templates/Egg", {-100, 0});
  const Ref<tessarel::Node> base = &Put("Templates/Base", {-100, 100});
  Wait(0.2);
  EXPECT_EQ(Velocity(egg), glm::vec2(0, -1000));  // it drops out of the glove, and counts nothing
  EXPECT_EQ(Velocity(*base.Get()), glm::vec2(0, -1000));
  EXPECT_EQ(Level845BallScript::BallCount, 1);
  Put("Templates/Base", {-100, -50});
  Wait(0.2);
  EXPECT_EQ(Level845BallScript::BallCount, 2);
  EXPECT_TRUE(reported.empty());  // still throwing
  Wait(0.4);                      // the floor takes the balls
  EXPECT_EQ(base.Get(), nullptr);
  level.StopThrowing();
  Wait(0.1);
  EXPECT_TRUE(level.isCompleted);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(ShootingLevels, AHitFailsAndRestartsTheClockAndALateHitAfterTheWinDoesNotFail) {
  auto& level = Open<Level846CellManager>("shoot-dodge");
  EXPECT_TRUE(level._isShoot);
  Wait(0.8);  // the bullet reaches where the bird sits in two thirds of a second
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_FALSE(level._isShoot);
  Wait(0.6);
  EXPECT_TRUE(level._isShoot);  // a new shot, from either side
  // The bird keeps out of the way: 1 + 1.5 s after the hit it has won.
  Node("Bird").SetActive(false);
  Wait(1.5);
  EXPECT_EQ(reported, Results{"failed"});
  Wait(0.5);
  EXPECT_EQ(reported, (Results{"failed", "won"}));
  // Back in the way, a hit no longer reports anything.
  Node("Bird").SetActive(true);
  const float won = level._lastTime;
  Wait(4);
  EXPECT_GT(level._lastTime, won);  // it was hit
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(ShootingLevels, TheFirstShotWaitsForItsDelayAndThenFlies) {
  auto& level = Open<Level846CellManager>("shoot-dodge-late");
  EXPECT_FALSE(level._isShoot);
  Wait(1.3);
  EXPECT_FALSE(level._isShoot);
  EXPECT_TRUE(reported.empty());  // the bird sat still all along, and nothing was thrown at it
  Wait(0.3);
  EXPECT_TRUE(level._isShoot);
  Wait(0.8);
  EXPECT_EQ(reported, Results{"failed"});
}

}  // namespace
}  // namespace tessarel::testing
