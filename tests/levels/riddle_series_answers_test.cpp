// The riddle series' levels answered by gestures, typed values and counters.
#include <gtest/gtest.h>

#include "app/templates/level_template_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/text_field.h"
#include "levels/mechanics/series/series_answers.h"

namespace tessarel::testing {
namespace {

TEST(SeriesTypedNumber, ReadsSignsAndLeadingZerosAndAnythingElseAsZero) {
  // Spaces around the number and one sign are accepted, but a space inside it or a second sign is
  // not. The last case is too large for a 32-bit int and gives 0 rather than a cut-off value. A
  // result of 0 can thus mean either a typed zero or unreadable text.
  const struct {
    const char* text;
    int value;
  } cases[] = {{"016", 16}, {"+58", 58}, {" 7 ", 7}, {"-3", -3}, {"9713", 9713},    {"", 0},
               {"abc", 0},  {"12a", 0},  {"+-5", 0}, {"1 2", 0}, {"99999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(series::TypedNumber(c.text), c.value) << '"' << c.text << '"';
}

// The series fixtures share one sign of success: a transition that switches Mark off. Tests wait a
// few frames before asking for it, because the transition has to run first.
class SeriesLevel : public LevelTemplateTest {
 protected:
  /// The fixtures' transitions put Mark out when they play.
  bool Played() { return !Node("Mark").activeSelf(); }
};

// The constructor opens the level, so each test starts with a fresh die. Tests set its face and
// turn directly, swipe through the script's own methods, and read the result back from the picture
// on the image.
class Die : public SeriesLevel {
 protected:
  Die() {
    Open("series-die");
    die = Node("Die").Get<Riddle1064Script>();
  }
  /// What the die shows, as "f<face>t<turn>"; the fixture's pictures are 24 stock pictures in that order.
  std::string Shown() {
    const std::string& shown = Node("Die").Get<ui::Image>()->pictureName();
    // Four pictures belong to a face: picture 14 is 14 / 4 = face 3 and 14 % 4 = turn 2, so it
    // reads f3t2.
    for (int i = 0; i < 24; ++i)
      if (shown == Picture(i)) return "f" + std::to_string(i / 4) + "t" + std::to_string(i % 4);
    // A picture outside the set is returned by its own name, so a failed check says what was
    // shown.
    return shown;
  }
  static std::string Picture(int i) {
    static const char* const clocks[] = {"one",   "two",   "three", "four", "five",   "six",
                                         "seven", "eight", "nine",  "ten",  "eleven", "twelve"};
    // Indices 0 to 10 are keycaps, 11 to 22 the twelve clocks and 23 the die: 24 different names,
    // so each picture stands for one face and turn.
    if (i < 11) return "emoji:keycap-" + std::to_string(i);
    if (i < 23) return std::string("emoji:") + clocks[i - 11] + "-oclock";
    return "emoji:game-die";
  }
  void Face(int face, int turn) {
    // This sets the state without drawing it; the picture changes with the next swipe.
    die->lastDiceArray = face;
    die->lastDiceIndex = turn;
  }

  Riddle1064Script* die = nullptr;
};

TEST_F(Die, TurningOnlyTurnsTheFaceAndWrapsRound) {
  Face(2, 0);
  // Left takes one from the turn and wraps from 0 to 3. The two swipes to the right then go 3, 0,
  // 1.
  die->SwipeLeft();
  EXPECT_EQ(Shown(), "f2t3");
  die->SwipeRight();
  die->SwipeRight();
  EXPECT_EQ(Shown(), "f2t1");
  Face(2, 3);
  die->SwipeRight();
  EXPECT_EQ(Shown(), "f2t0");
  EXPECT_FALSE(die->solved);
  EXPECT_FALSE(Played());
}

TEST_F(Die, RollingReachesTheSixUpFromTheFifthOrDownFromTheFirstKeepingTheTurn) {
  Face(3, 2);
  // Up adds one to the face and leaves the turn alone. Faces count from 0, so face 5 is the six.
  die->SwipeUp();
  EXPECT_EQ(Shown(), "f4t2");
  EXPECT_FALSE(die->solved);
  die->SwipeUp();
  EXPECT_EQ(Shown(), "f5t2");
  EXPECT_TRUE(die->solved);
  Wait(0.1);
  EXPECT_TRUE(Played());
  die->SwipeLeft();
  EXPECT_EQ(Shown(), "f5t2") << "a solved die stays on its six";
}

TEST_F(Die, DownFromTheFirstFaceLandsOnTheSix) {
  Face(1, 1);
  die->SwipeDown();
  EXPECT_EQ(Shown(), "f0t1");
  EXPECT_FALSE(die->solved);
  // Down from face 0 wraps round to face 5, which solves the die just as rolling up does.
  die->SwipeDown();
  EXPECT_EQ(Shown(), "f5t1");
  Wait(0.1);
  EXPECT_TRUE(Played());
}

TEST_F(Die, ARandomThrowNeverShowsTheSixAndAMissingTurnShowsNothingNew) {
  for (int i = 0; i < 200; ++i) {
    die->SwipeNextRandom();
    // Face 5 must not come up by chance, since it would solve the level without the player.
    ASSERT_LT(die->lastDiceArray, 5);
    ASSERT_LT(die->lastDiceIndex, 4);
  }
  EXPECT_FALSE(die->solved);
  // dice3 holds the pictures of face 2; with two left, its turns 2 and 3 have none.
  die->dice3.resize(2);
  Face(1, 1);
  die->SwipeUp();
  EXPECT_EQ(Shown(), "f2t1") << "drawn with two turns only: turn 1 is there";
  Face(2, 3);
  die->SwipeLeft();  // turn 2 of a face with two: nothing is read past its end
  EXPECT_EQ(Shown(), "f2t1");
  // Face 9 does not exist, and the fallback is picture 0 even though turn 3 was asked for.
  EXPECT_EQ(die->GetSpriteAt(9, 3).name, Picture(0)) << "an unknown face shows the first sprite";
}

class Dominoes : public SeriesLevel {
 protected:
  Dominoes() { level = &Open<Level1045CellManager>("series-dominoes"); }
  /// Stands the domino at x from the middle of the table.
  void Place(const char* domino, float x) {
    glm::vec3 at = Node(domino).WorldPosition();
    // Just x changes, measured from the level's own node, so the places hold wherever the level
    // stands in the world.
    at.x = Node("").WorldPosition().x + x;
    Node(domino).SetWorldPosition(at);
  }

  Level1045CellManager* level = nullptr;
};

TEST_F(Dominoes, EqualPlacesAreInOrderAndTheRunLocksThePieces) {
  Place("A", -300);
  Place("B", -300);  // level with A
  level->StartButton();
  // The right order reports nothing by itself; the run of the dominoes and the solved flag are its
  // signs.
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(level->solved);
  Wait(0.1);
  EXPECT_TRUE(Played());
  // Without a raycast target the piece can no longer be picked up by a finger.
  EXPECT_FALSE(Node("A").Get<ui::Image>()->raycastTarget);
  level->StartButton();
  EXPECT_TRUE(reported.empty());
}

TEST_F(Dominoes, AnyReversedPairFailsAndTheLevelStaysOpen) {
  // Each round spoils one pair of neighbours: B at -400 stands left of A at -300, and C at -100
  // stands left of B at 0 while still right of A. Checking one pair alone would miss one of the
  // rounds.
  for (const auto& [domino, x] : {std::pair{"B", -400.0f}, std::pair{"C", -100.0f}}) {
    Place("A", -300);
    Place("B", 0);
    Place("C", 300);
    Place(domino, x);
    // Clearing the list makes each round prove its own failure.
    reported.clear();
    level->StartButton();
    EXPECT_EQ(reported, std::vector<std::string>{"failed"}) << domino;
    EXPECT_FALSE(level->solved);
    EXPECT_FALSE(level->correctOrder);
  }
  Wait(0.1);
  EXPECT_FALSE(Played());
}

TEST_F(SeriesLevel, APictureIsUpsideDownOnlyWithinItsWorldTurnOf170To190Degrees) {
  auto& level = Open<Level1043CellManager>("series-picture");
  // The frame stands at 100 degrees: the picture's world turn is 100 + its own.
  for (float own : {69.9f, 90.1f, 200.0f}) {
    Node("Frame/Picture").SetLocalEulerAngles({0, 0, own});
    Wait(0.1);
    EXPECT_FALSE(level.solved) << own;
  }
  Node("Frame/Picture").SetLocalEulerAngles({0, 0, 70.5f});
  Wait(0.1);
  EXPECT_TRUE(level.solved);
  EXPECT_TRUE(Played());
}

TEST_F(SeriesLevel, TheCodeLockOpensOnItsNumberAndFailsOnAnyOther) {
  auto& level = Open<Riddle1085Script>("series-code");
  auto* field = Node("Field").Get<ui::TextField>();
  // The right digits in the wrong order: the lock fails and counts no step.
  field->SetText("9731");
  level.OnButtonClick();
  EXPECT_EQ(reported, std::vector<std::string>{"failed"});
  EXPECT_EQ(level.stepSize(), 0);
  Wait(0.1);
  EXPECT_FALSE(Played());
  // The text is compared as a number, so the leading zero does no harm.
  field->SetText("09713");
  level.OnButtonClick();
  Wait(0.1);
  EXPECT_TRUE(Played());
  EXPECT_EQ(reported.size(), 1u) << "the lock reports nothing itself";
}

TEST_F(SeriesLevel, TwoCountedStepsBothStartTheFinaleAndWin) {
  auto& level = Open("series-steps");
  level.NextStep();
  Wait(0.1);
  EXPECT_FALSE(Played());
  // The second step completes the count, which starts the finale and reports the win without a
  // further call.
  level.NextStep();
  Wait(0.1);
  EXPECT_TRUE(Played());
  EXPECT_EQ(reported, std::vector<std::string>{"won"});
}

TEST_F(SeriesLevel, WithNoStepsToCountTheFirstStepClosesTheLevelAfterItsWaits) {
  auto& level = Open("series-closing");
  level.NextStep();
  EXPECT_EQ(level.stepSize(), 0);
  // The closing runs in stages: nothing at 0.3 s, the transition played by 0.7 s, and the win
  // reported by 1.2 s.
  Wait(0.3);
  EXPECT_FALSE(Played());
  Wait(0.4);
  EXPECT_TRUE(Played());
  EXPECT_TRUE(reported.empty());
  Wait(0.5);
  EXPECT_EQ(reported, std::vector<std::string>{"won"});
}

}  // namespace
}  // namespace tessarel::testing
