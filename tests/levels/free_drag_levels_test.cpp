// The drag levels whose pieces are free: judged by the box a piece leaves, the band a table is let go in, the height an
// egg falls from, the places two pieces reach; and those whose drag drives a hand, a fill, a size or a blur.
#include "app/templates/level_template_fixture.h"
#include "engine/motion/scene/transition.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

// Each test puts a piece in place by code, not by touch, then either waits so that the level
// notices it by itself, or calls the level's own operation to begin or end a drag. The outcome is
// read from `reported`, from a playing transition, or from the value the drag drives.
class FreeDragLevels : public LevelTemplateTest {
 protected:
  // A node without a Transition answers false, just like one whose transition is not playing.
  bool Started(const std::string& path) {
    auto* transition = Node(path).Get<Transition>();
    return transition && transition->IsPlaying();
  }
  // Every path given must have a Transition, since the result of the lookup is used unchecked.
  void StopAll(const std::vector<std::string>& paths) {
    for (const auto& path : paths) Node(path).Get<Transition>()->Stop();
  }
  void Call(BaseCellManager& level, const char* operation, Argument argument = {}) {
    const OperationInfo* op = level.RuntimeType()->FindOperation(operation);
    // The assertion leaves only this helper, not the calling test, so an unknown operation is
    // named in the failure and never invoked.
    ASSERT_NE(op, nullptr) << operation;
    Binding{&level, op, {std::move(argument)}}.Invoke();
  }
  void Place(const std::string& path, float x, float y) { Node(path).SetLocalPosition({x, y, 0}); }
  float Fill(const std::string& path) { return Node(path).Get<ui::Image>()->fillAmount(); }
};

TEST_F(FreeDragLevels, APieceWinsOnlyBeyondAnEdgeOfItsBoxAndOnlyOnce) {
  Open("area-box");
  // The default box: x -450..-150, y -655..-485. On an edge is still inside.
  for (auto [x, y] : {std::pair{-150.0f, -570.0f}, {-450.0f, -570.0f}, {-300.0f, -485.0f}, {-300.0f, -655.0f}}) {
    Place("Shield", x, y);
    Wait(0.05);
    EXPECT_EQ(reported, Results{}) << x << ", " << y;
  }
  // One unit past the right edge at -150 wins. The next move leaves the piece outside, far above
  // the top edge at -485, so a level that reported every time would add a second "won".
  Place("Shield", -149, -570);
  Wait(0.05);
  Place("Shield", -300, 0);
  Wait(0.05);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(FreeDragLevels, ATableLetGoIsJudgedByItsBandEveryTime) {
  auto& level = Open("area-band");
  struct Case {
    float x, y;
    bool out;
  };
  // The band spans y -500 to -150, both ends inside, and a tenth of a unit past either end is out.
  // Sideways 900 is still in, and -900.1 is out.
  for (const Case& c : {Case{0, -150, false}, Case{0, -149.9f, true}, Case{0, -500, false}, Case{0, -500.1f, true},
                        Case{900, -300, false}, Case{-900.1f, -300, true}}) {
    // A transition left playing by an earlier case would make the next inside case look out, as
    // with -500 right after -149.9.
    StopAll({"Done"});
    Node("Table").SetAnchoredPosition({c.x, c.y});
    Call(level, "CheckTable");
    EXPECT_EQ(Started("Done"), c.out) << c.x << ", " << c.y;
  }
  EXPECT_EQ(reported, Results{}) << "the level's own transitions end it";
}

TEST_F(FreeDragLevels, AnEggCracksOnlyWhenLetGoAboveTheLine) {
  auto& level = Open("area-eggs");
  // The line is at y = 100: this egg lies on it, the second half a unit above.
  Node("Egg0").SetAnchoredPosition({-200, 100});
  Call(level, "OnDragEnd", 0);
  EXPECT_TRUE(Started("Drop0"));
  EXPECT_FALSE(Started("Crack0")) << "exactly on the line it is only set down";
  Node("Egg1").SetAnchoredPosition({200, 100.5f});
  Call(level, "OnDragEnd", 1);
  EXPECT_TRUE(Started("Crack1"));
  EXPECT_FALSE(Started("Drop1"));
  Call(level, "OnDragEnd", 2);
  EXPECT_TRUE(log.Contains("eggTransforms")) << "an index the template does not have is reported and ignored";
}

TEST_F(FreeDragLevels, TwoPiecesPlacedInEitherOrderCountTheStepASecondAfterTheSecond) {
  Open("area-tables");
  Node("Small").SetAnchoredPosition({300, -210});  // 90 units off: within reach
  Wait(0.1);
  EXPECT_TRUE(Started("SmallDone"));
  Node("Big").SetAnchoredPosition({-300, -200});  // 100 units off: not yet
  Wait(0.1);
  EXPECT_FALSE(Started("BigDone"));
  Node("Big").SetAnchoredPosition({-290, -290});
  // By this check 1.1 s have passed since the small table was placed, but only 0.9 s since the big
  // one. A second counted from the first piece would already have reported the win; the 0.2 s
  // below completes it.
  Wait(0.9);
  EXPECT_TRUE(Started("BigDone"));
  EXPECT_EQ(reported, Results{});
  Wait(0.2);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(FreeDragLevels, TheHandFollowsTheKnobWithinItsAnglesAndStopsPastFiveDegrees) {
  Open("gauge-hand");
  auto angle = [&] { return Node("Hand").localEulerAngles().z; };
  // The hand turns half a degree for each unit the knob goes left: 50 asks for -25, -10 for 5 and
  // -200 for 100, all held within 0 to 30.
  Place("Knob", 50, 200);  // to the right: -25 degrees, held at the minimum
  Wait(0.05);
  EXPECT_NEAR(angle(), 0, 1e-3);
  Place("Knob", -10, 200);  // exactly 5 degrees: not yet
  Wait(0.05);
  EXPECT_NEAR(angle(), 5, 1e-3);
  EXPECT_FALSE(Started("Done"));
  Place("Knob", -200, 200);  // 100 degrees asked, 30 allowed
  Wait(0.05);
  EXPECT_NEAR(angle(), 30, 1e-3);
  EXPECT_TRUE(Started("Done"));
  // This would ask for 10 degrees, so an unchanged 30 shows that the hand has let go of the knob.
  Place("Knob", -20, 200);
  Wait(0.05);
  EXPECT_NEAR(angle(), 30, 1e-3) << "past its threshold the hand no longer follows";
}

TEST_F(FreeDragLevels, TheFillFollowsTheDragWithinItsBoundsAndFinishesBelowHalf) {
  auto& level = Open("gauge-fill");
  Place("Blind", 0, 200);
  Wait(0.05);
  EXPECT_FLOAT_EQ(Fill("Heat"), 0.9f) << "nothing follows before the drag begins";
  Call(level, "StartDrag");
  Place("Blind", 0, 400);  // dragged up: more than full, held at the maximum
  Wait(0.05);
  EXPECT_FLOAT_EQ(Fill("Heat"), 0.9f);
  Place("Blind", 0, 200);  // 100 down: exactly half
  Wait(0.05);
  EXPECT_FLOAT_EQ(Fill("Heat"), 0.5f);
  EXPECT_FALSE(Started("Done"));
  // Far below the range the fill rests at its minimum of 0.2, which is under half and so finishes;
  // the exact half above did not.
  Place("Blind", 0, -500);
  Wait(0.05);
  EXPECT_FLOAT_EQ(Fill("Heat"), 0.2f);
  EXPECT_TRUE(Started("Done"));
}

TEST_F(FreeDragLevels, TheDroneGrowsOnlyWhileBroughtDownAndLandsBelowItsLine) {
  auto& level = Open("gauge-size");
  Call(level, "OnDragStart");
  Node("Drone").SetAnchoredPosition({0, 500});
  Wait(0.05);
  EXPECT_EQ(Node("Drone").Size(), glm::vec2(100)) << "dragged up, it keeps its size";
  Node("Drone").SetAnchoredPosition({0, 200});
  Wait(0.05);
  EXPECT_EQ(Node("Drone").Size(), glm::vec2(200));
  // Each unit down adds half a unit of size: from 200 to -50 is 250 units, so 200 + 125 = 325.
  Node("Drone").SetAnchoredPosition({0, -50});
  Wait(0.05);
  EXPECT_EQ(Node("Drone").Size(), glm::vec2(325)) << "past its final place it keeps growing";
  EXPECT_FALSE(Started("Done"));
  Node("Drone").SetAnchoredPosition({0, -101});
  Wait(0.05);
  EXPECT_TRUE(Started("Done"));
}

TEST_F(FreeDragLevels, AHeldHandleLocksTheOthersAndSlidesHomeUnlessTheBlurIsGone) {
  auto& level = Open("gauge-blur");
  auto dragOf = [&](const char* path) { return Node(path).Get<ui::Draggable>()->enabled(); };
  Call(level, "StartDrag", 0);
  EXPECT_FALSE(dragOf("Right/Tab") || dragOf("Top/Tab") || dragOf("Bottom/Tab"));
  // The fill is what remains of the 400 units to the opposite handle: 1 - 200 / 400 = 0.5.
  Place("Left/Tab", 200, 0);  // half way to the right handle
  Wait(0.05);
  EXPECT_FLOAT_EQ(Fill("Blur"), 0.5f);
  Call(level, "StartDrag", 2);
  EXPECT_FLOAT_EQ(Fill("Blur"), 0.5f) << "a second handle cannot take over";
  Call(level, "EndDrag");
  // The wait outlasts the slide home, after which the other three handles are free again.
  Wait(0.6);
  EXPECT_EQ(Node("Left/Tab").localPosition(), glm::vec3(0));
  EXPECT_FLOAT_EQ(Fill("Blur"), 1) << "the fill follows the handle home";
  EXPECT_TRUE(dragOf("Right/Tab") && dragOf("Top/Tab") && dragOf("Bottom/Tab"));

  Call(level, "StartDrag", 3);
  Place("Bottom/Tab", 0, 370);  // 370 of 400 towards the top handle
  Wait(0.05);
  EXPECT_TRUE(Started("Done"));
  // Letting go here would send an unfinished handle home, as it did the left one; 370 of 400
  // leaves a fill of 0.075, low enough to finish.
  Call(level, "EndDrag");
  Wait(0.6);
  EXPECT_EQ(Node("Bottom/Tab").localPosition(), glm::vec3(0, 370, 0)) << "a finished blur stays as it is";
}

}  // namespace
}  // namespace tessarel::testing
