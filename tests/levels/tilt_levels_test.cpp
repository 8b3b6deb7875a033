// The tilt family's members with sequences and conditions of their own, played by turning the game's phone.
#include "app/templates/level_template_fixture.h"
#include "engine/input/device_motion.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

class TiltLevels : public LevelTemplateTest {
 protected:
  DeviceMotion& Phone() { return host->scene().System<InputSystem>().motion(); }
  /// Turns a quarter and lets the phone settle.
  void Turn(bool left) {
    left ? Phone().TurnLeft() : Phone().TurnRight();
    Wait(0.6);
  }
  float Played(const char* node) { return Node(node).localScale().x; }
};

TEST_F(TiltLevels, TheFullRoundCountsOnlyItsNextPosition) {
  Open("tilt-308");
  Turn(false);  // right side: the first position
  Turn(true);   // upright again: not the next one
  Turn(true);   // left side: not yet
  EXPECT_EQ(Played("Done"), 0);
  Turn(true);   // upside down: the second
  Turn(true);   // right side again: ignored
  Turn(false);  // upside down
  Turn(false);  // left side: the third
  EXPECT_TRUE(reported.empty());
  Turn(false);  // upright: the round is complete
  EXPECT_EQ(Played("Done"), 1);
  Wait(0.3);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(TiltLevels, BothSidesPlayTheirTransitionsAndTheFinalOneOnce) {
  Open("tilt-651");
  Turn(true);
  EXPECT_EQ(Played("Left"), 2);
  EXPECT_EQ(Played("Both"), 1);
  Turn(false);
  Turn(false);
  Turn(true);
  Turn(true);
  Turn(false);
  Turn(false);
  EXPECT_EQ(Played("Left"), 2);
  EXPECT_EQ(Played("Right"), 2);
  EXPECT_EQ(Played("Both"), 2);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(TiltLevels, ARollInTheFirstSecondIsNotReadAndTheWinRepeatsItsTransition) {
  Open("tilt-63");
  Turn(true);
  Turn(false);  // on its side and back, all within the first second
  Wait(0.5);
  EXPECT_EQ(Played("Wave"), 1);
  Turn(true);
  EXPECT_EQ(Played("Wave"), 2);
  Wait(1.1);
  EXPECT_EQ(reported, Results{"won"});
  Wait(2);
  EXPECT_GE(Played("Wave"), 4);  // again every second while the level stays on screen
}

TEST_F(TiltLevels, ThePoliceFigurePushesTheThiefAndTooFarIsAFailure) {
  Open("tilt-805");
  const auto x = [this](const char* node) { return Node(node).anchoredPosition().x; };
  const auto moveTo = [this](float policeX) {
    Node("Police").SetAnchoredPosition({policeX, 0});
    Wait(1 / drive::Runner::kFrameRate);
  };
  moveTo(-350);  // away from the thief: nothing pushed
  moveTo(-320);  // back, but still farther than the starting gap
  EXPECT_EQ(x("Thief"), -100);
  moveTo(-250);  // closer than the gap: pushed ahead
  EXPECT_EQ(x("Thief"), -50);
  moveTo(-260);  // a step back leaves the thief
  EXPECT_EQ(x("Thief"), -50);
  EXPECT_TRUE(reported.empty());
  moveTo(150);  // the thief would go past 300: a failure, and both back
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_EQ(x("Police"), -300);
  EXPECT_EQ(x("Thief"), -100);
  Turn(false);  // the right side: the answer
  EXPECT_EQ(Node("Away").localScale().x, 1);
}

}  // namespace
}  // namespace tessarel::testing
