// The stroke judge and its drawing tool, played with strokes of the fixture's level: four targets in a row, a ring
// that bounds circular strokes, and a forbidden puddle.
#include <cmath>
#include <limits>
#include <sstream>
#include <tuple>

#include <fmt/format.h>

#include "app/gui/gui_state.h"
#include "app/templates/level_template_fixture.h"
#include "levels/mechanics/draw/draw_complete_cell_manager.h"

namespace tessarel::testing {
namespace {

using Mode = DRAW_COMPLETE_MODE;
using Results = std::vector<std::string>;

class StrokeJudge : public LevelTemplateTest {
 protected:
  StrokeJudge() { Reopen(); }

  void Reopen() { Open<DrawCompleteCellManager>("stroke-judge"); }
  DrawCompleteCellManager& Judge() { return *Node("").Get<DrawCompleteCellManager>(); }
  DrawLineController& Tool() { return *Judge().DrawLineControllerComponent; }

  /// Draws one stroke through points of the level's frame (origin at the screen's centre) on a freshly opened level,
  /// and gives what it reported.
  Results Stroke(Mode mode, const std::string& points, const char* direction = "U") {
    Reopen();
    reported.clear();
    Judge().DrawCompleteMode = mode;
    Judge().TargetDirection = direction;
    Draw(points);
    return reported;
  }
  void Draw(const std::string& points) {
    std::string script = "drag";
    std::istringstream in(points);
    for (float x, y; in >> x >> y;) script += fmt::format(" {},{}", 540 + x, 960 + y);
    Play(script + "\nwait 0.8\n");
  }
  /// A closed loop of radius 60 round (x, y).
  static std::string Loop(float x, float y) {
    return fmt::format("{0} {1} {2} {3} {4} {1} {2} {5} {0} {1}", x + 60, y, x, y + 60, x - 60, y - 60);
  }
  bool Shown(const char* node) { return Node(node).activeSelf(); }
  void Finger(FingerPhase phase, glm::vec2 at) {
    host->scene().System<InputSystem>().Feed(FingerEvent{phase, 1, at});
    Wait(0.05);
  }
};

TEST_F(StrokeJudge, StartToFinishTakesTheTargetsInARowFromEitherEndAndEndsInTheLast) {
  const std::vector<std::pair<const char*, Results>> cases = {
      {"-300 0 -100 0 100 0 300 0", {"won"}},             // 0-1-2-3
      {"300 0 100 0 -100 0 -300 0", {"won"}},             // 3-2-1-0
      {"-300 0 -300 150 100 150 100 0", {"failed"}},      // 0 then 2
      {"-300 0 -100 0 -300 0", {"failed"}},               // 0-1 and back into 0
      {"-300 0 -100 0 100 0 300 0 300 150", {"failed"}},  // slides out of the last before lifting
      {"-100 0 100 0", {"failed"}},                       // begins in the middle
  };
  for (const auto& [points, expected] : cases) EXPECT_EQ(Stroke(Mode::StartToFinish, points), expected) << points;
}

TEST_F(StrokeJudge, AWrongStrokeIsShownAndReportedOnlyOnceTheFingerIsLiftedAndThenTheLevelTakesANewOne) {
  Judge().DrawCompleteMode = Mode::StartToFinish;
  // Targets 0 and 1, then 3, skipping 2: wrong at once, but the finger is still down.
  Finger(FingerPhase::Down, {240, 960});
  Finger(FingerPhase::Move, {440, 960});
  Finger(FingerPhase::Move, {440, 1100});
  Finger(FingerPhase::Move, {840, 1100});
  Finger(FingerPhase::Move, {840, 960});
  Wait(1);
  EXPECT_EQ(Judge().CurrentState, DRAW_COMPLETE_STATE::InputFailed);
  EXPECT_FALSE(Shown("Either"));
  EXPECT_TRUE(reported.empty());
  Finger(FingerPhase::Up, {840, 960});
  Wait(0.8);
  EXPECT_TRUE(Shown("Either"));
  EXPECT_FALSE(Shown("Right"));
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_EQ(Judge().CurrentState, DRAW_COMPLETE_STATE::None);
  EXPECT_TRUE(Tool().IsEnabled);
  Draw("-300 0 -100 0 100 0 300 0");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
  EXPECT_TRUE(Shown("Right"));
  EXPECT_EQ(Judge().CurrentState, DRAW_COMPLETE_STATE::Final);
  EXPECT_FALSE(Tool().IsEnabled);
}

TEST_F(StrokeJudge, CircularStrokesStayInTheRingOffThePuddleAndCloseWhereTheyBegan) {
  const std::vector<std::tuple<Mode, const char*, Results>> cases = {
      // Round all four targets below the puddle and back to the start.
      {Mode::Circular, "-300 0 -100 -100 100 -100 300 0 100 0 -100 0 -300 0", {"won"}},
      // Ends far from where it began; without the closing rule that is fine.
      {Mode::Circular, "-300 0 -100 0 100 0 300 0", {"failed"}},
      {Mode::CircularStartToFinish, "-300 0 -100 0 100 0 300 0", {"won"}},
      // Through the puddle, out of the ring, into a collected target again.
      {Mode::Circular, "-300 0 0 300 300 0 100 0 -100 0 -300 0", {"failed"}},
      {Mode::CircularStartToFinish, "-300 0 -100 0 100 0 300 0 400 400", {"failed"}},
      {Mode::Circular, "-300 0 -100 0 -300 0", {"failed"}},
  };
  for (const auto& [mode, points, expected] : cases) EXPECT_EQ(Stroke(mode, points), expected) << points;
}

TEST_F(StrokeJudge, ALoopMustHaveTheTargetOnItsSideInLineWithIt) {
  // The first target sits at (-300, 0) with radius 50.
  struct Case {
    const char* direction;
    float x, y;
    const char* expected;
  };
  const Case cases[] = {{"E", -450, 10, "won"},  {"E", -450, 80, "failed"}, {"E", -150, 0, "failed"},
                        {"W", -150, 0, "won"},   {"N", -300, -200, "won"},  {"N", -300, 200, "failed"},
                        {"S", -300, 200, "won"}, {"U", 300, 400, "won"}};
  for (const auto& c : cases)
    EXPECT_EQ(Stroke(Mode::CircularAndInLineWithTarget, Loop(c.x, c.y), c.direction), Results{c.expected})
        << c.direction << " " << c.x << "," << c.y;
}

TEST_F(StrokeJudge, AnOpenStrokeIsNoLoopAndAnUnknownDirectionDecidesNothing) {
  EXPECT_EQ(Stroke(Mode::CircularAndInLineWithTarget, "-500 0 -400 100 -300 200"), Results{"failed"});
  EXPECT_EQ(Stroke(Mode::CircularAndInLineWithTarget, Loop(-450, 0), "Q"), Results{});
  EXPECT_EQ(Judge().CurrentState, DRAW_COMPLETE_STATE::TargetsCollected);
}

TEST_F(StrokeJudge, ModeNoneFailsTheFirstTouchOnceLiftedOrAtOnceWhenAskedTo) {
  Judge().DrawCompleteMode = Mode::None;
  Finger(FingerPhase::Down, {540, 960});
  Wait(1);
  EXPECT_TRUE(reported.empty());
  Finger(FingerPhase::Up, {540, 960});
  Wait(0.8);
  EXPECT_EQ(reported, Results{"failed"});
  Judge().GiveFailImmediately = true;
  Finger(FingerPhase::Down, {540, 960});
  Wait(0.8);
  EXPECT_EQ(reported, (Results{"failed", "failed"}));
  Finger(FingerPhase::Up, {540, 960});
}

TEST_F(StrokeJudge, AScreenChangeDiscardsTheStrokeUnderWay) {
  auto& judge = Judge();
  auto& tool = Tool();
  judge.DrawCompleteMode = Mode::StartToFinish;
  Finger(FingerPhase::Down, {240, 960});
  Finger(FingerPhase::Move, {440, 960});
  ASSERT_EQ(judge.CurrentState, DRAW_COMPLETE_STATE::InputStarted);
  ASSERT_TRUE(tool.IsLineStarted());
  // A popup over the level: the line is cleared and the judge waits for a new stroke.
  judge.PopupActiveActions(HeadGuiState::GamePlay, GuiState::Hint);
  EXPECT_FALSE(tool.IsLineStarted());
  EXPECT_EQ(judge.CurrentState, DRAW_COMPLETE_STATE::None);
  // Away from game play altogether, drawing stops until it returns.
  judge.PopupActiveActions(HeadGuiState::Main, GuiState::Hint);
  EXPECT_EQ(judge.CurrentState, DRAW_COMPLETE_STATE::Interrupted);
  EXPECT_FALSE(tool.IsEnabled);
  judge.PopupActiveActions(HeadGuiState::GamePlay, GuiState::None);
  EXPECT_EQ(judge.CurrentState, DRAW_COMPLETE_STATE::None);
  EXPECT_TRUE(tool.IsEnabled);
  Finger(FingerPhase::Up, {440, 960});
}

TEST_F(StrokeJudge, TheToolRecordsOnlyInsideItsAreaAndOnlyAfterEnoughTravel) {
  auto& tool = Tool();
  auto points = [&] { return tool.LineRenderer->m_points ? tool.LineRenderer->m_points->size() : 0u; };
  tool.MinDrawThreshold = 100;
  // Put down outside the area: nothing drawn, no finger held.
  Finger(FingerPhase::Down, {2, 960});
  EXPECT_EQ(points(), 0u);
  EXPECT_FALSE(tool.IsInputOn());
  Finger(FingerPhase::Up, {2, 960});
  // 99 pixels add nothing, 100 add a point.
  Finger(FingerPhase::Down, {540, 960});
  Finger(FingerPhase::Move, {639, 960});
  EXPECT_EQ(points(), 1u);
  Finger(FingerPhase::Move, {640, 960});
  EXPECT_EQ(points(), 2u);
  // Leaving the area ends the stroke while the finger is still down; nothing is recorded after.
  Finger(FingerPhase::Move, {1079, 960});
  EXPECT_FALSE(tool.IsInputOn());
  Finger(FingerPhase::Move, {640, 1200});
  EXPECT_EQ(points(), 2u);
  Finger(FingerPhase::Up, {640, 1200});
  // With no finger held, distances are infinite unless measured from where it was last seen.
  EXPECT_EQ(tool.GetScreenDistance({0, 0}, false), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isfinite(tool.GetScreenDistance({0, 0}, true)));
  // Disabling clears the line; enabling shows it again.
  tool.MakeDrawingVisible(false);
  tool.SetEnabled(false);
  EXPECT_EQ(points(), 0u);
  tool.SetEnabled(true);
  EXPECT_FLOAT_EQ(tool.LineRenderer->color().a, 1.0f);
}

}  // namespace
}  // namespace tessarel::testing
