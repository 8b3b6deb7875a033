// The detective levels' rules, played through taps and drags on small scenes: no answer counts before the proof, a
// wrong one fails and leaves the proof found, the right one wins.
#include "app/templates/level_rules.h"
#include "app/templates/level_template_fixture.h"
#include "engine/motion/scene/transition.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

// These tests play whole levels with a finger: taps go through the script player, while Drag feeds
// raw finger events so that a glass can stop at an exact distance. Each test first shows that
// answers are held back, then finds the proof, then answers. The reported list grows through a
// test, so later checks repeat the earlier results in front of the new ones.
class ProofLevels : public LevelTemplateTest {
 protected:
  bool Playing(const std::string& path) {
    auto* transition = Node(path).Get<Transition>();
    return transition && transition->IsPlaying();
  }
  glm::vec2 Local(const std::string& path) { return glm::vec2(Node(path).localPosition()); }

  /// A finger that takes the node and moves it by `by` screen points in small steps, then lets go.
  void Drag(const std::string& path, glm::vec2 by) {
    auto& input = host->scene().System<InputSystem>();
    std::string why;
    // The node is located as the script player does it, from the scene's root, hence the prefix
    // before the level's own path.
    const auto place =
        drive::Locate(host->scene(), drive::Target{drive::Target::Kind::Node, "Canvas/Level/" + path}, why);
    // A failed ASSERT leaves just this helper; the test that called it runs on.
    ASSERT_TRUE(place) << why;
    const glm::vec2 from = place->point;
    input.Feed(FingerEvent{FingerPhase::Down, 1, from});
    // The press gets frames of its own before the first move, so the two are not handled together.
    Wait(2 / drive::Runner::kFrameRate);
    constexpr int kSteps = 20;
    for (int step = 1; step <= kSteps; ++step) {
      // Each point is measured from the start and not from the last step, so rounding does not add
      // up and step 20 lands exactly on from + by. For 550 points a step is 27.5. The cast keeps
      // step / kSteps from being a whole-number division.
      input.Feed(FingerEvent{FingerPhase::Move, 1, from + by * (static_cast<float>(step) / kSteps)});
      Wait(1 / drive::Runner::kFrameRate);
    }
    // The finger lifts where the last move ended, so letting go adds no distance.
    input.Feed(FingerEvent{FingerPhase::Up, 1, from + by});
    Wait(2 / drive::Runner::kFrameRate);
  }
};

TEST_F(ProofLevels, TheGlassFindsTheProofOnlyWhileDraggedAndTheNameTagsCountOnlyAfterIt) {
  Open("proof-glass");
  Play("tap Tag2\n");
  EXPECT_TRUE(Playing("Prompt"));
  EXPECT_EQ(reported, Results{});

  // The glass ends 50 points from the mark, half the mark's height: on the edge counts.
  Drag("Glass", {550, 0});
  // The glass starts at x -300, so 550 points bring it to 250, which is 50 short of the mark at
  // 300.
  EXPECT_FLOAT_EQ(Local("Glass").x, 250);
  EXPECT_TRUE(Playing("Glass"));
  EXPECT_FALSE(Node("Glass").Get<ui::Draggable>()->enabled());
  Drag("Glass", {-300, 0});
  EXPECT_FLOAT_EQ(Local("Glass").x, 250) << "a glass that found its proof stays put";

  Play("wait 0.5\ntap Tag0\n");
  EXPECT_EQ(reported, Results{"failed"});
  Play("tap Tag1\ntap Tag2\n");
  // Each wrong tag fails, and neither failure takes the proof away: Tag2, which merely prompted at
  // the start, now wins.
  EXPECT_EQ(reported, (Results{"failed", "failed", "won"}));
  EXPECT_TRUE(Playing("Painter"));
}

TEST_F(ProofLevels, AGlassThatStopsShortOrIsNotDraggedRevealsNothing) {
  Open("proof-glass");
  // Ten points less leave the glass at x 240, 60 from the mark and past the 50 that still count.
  Drag("Glass", {540, 0});
  EXPECT_FALSE(Playing("Glass"));
  // Lying over the mark is not enough: the search runs only while the glass is dragged.
  Node("Glass").SetLocalPosition({300, 250, 0});
  // Frames have to pass here, or a search that ran without a drag would have had no chance to show
  // itself.
  Wait(0.2);
  EXPECT_FALSE(Playing("Glass"));
  // Tag2 is the winning answer, so an empty list shows that the proof is still missing.
  Play("tap Tag2\n");
  EXPECT_EQ(reported, Results{});
}

TEST_F(ProofLevels, ASnappingGlassLandsOnTheProofAndAWonLevelTakesNoMoreAnswers) {
  Open("proof-snap");
  Drag("Glass", {570, -30});
  // The comparison is exact because snapping puts the glass on the proof's own position, wherever
  // near it the finger let go.
  EXPECT_EQ(Local("Glass"), Local("Proof"));
  // Four taps give two results: the second Option0 and the last Option1 come after the win and are
  // dropped.
  Play("wait 0.5\ntap Option1\ntap Option0\ntap Option0\ntap Option1\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(ProofLevels, EveryTargetMustBeOpenedBeforeAnAnswerIsJudged) {
  Open("proof-targets");
  Play("tap CoverA\ntap Option0\n");
  EXPECT_TRUE(Playing("Prompt"));
  EXPECT_EQ(reported, Results{});
  // A target plays its first transition alone, and only on the first tap.
  Play("wait 0.5\n");
  // An unchanged scale is the sign that the cover's other transition did not run.
  EXPECT_FLOAT_EQ(Node("CoverA").localScale().x, 1);
  const float opened = Local("CoverA").y;
  EXPECT_FLOAT_EQ(opened, 400);
  // If the second tap played the transition again, the cover would not rest at the same height.
  Play("tap CoverA\nwait 0.5\n");
  EXPECT_FLOAT_EQ(Local("CoverA").y, opened);

  Play("tap CoverB\nwait 0.5\ntap Option2\ntap Option0\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(ProofLevels, ClueLevelsPromptUntilEveryClueIsFoundAndThenJudgeEveryAnswer) {
  Open("clues");
  // Clues may be found in any order. With the second one missing, even the answer that wins later
  // just prompts.
  Play("tap Clue1\ntap Clue3\ntap Answer1\n");
  EXPECT_TRUE(Playing("Prompt/Card"));
  EXPECT_EQ(reported, Results{});
  Play("tap Clue2\ntap Answer0\ntap Answer2\ntap Answer1\ntap Answer1\n");
  // Unlike the snapping level above, this one goes on judging after a win, so Answer1 tapped twice
  // is reported twice.
  EXPECT_EQ(reported, (Results{"failed", "failed", "won", "won"}));
}

TEST_F(ProofLevels, AOneAnswerClueLevelFailsAnEarlyAnswerAndPromptsOnlyTheOtherButtons) {
  Open("clue-one-answer");
  Play("tap Other\n");
  EXPECT_TRUE(Playing("Prompt"));
  // With one of two clues found, this button is judged at once and fails, where the other button
  // would prompt.
  Play("tap Clue1\ntap Answer\n");
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_TRUE(Playing("Wrong"));
  // The pause lets the first prompt end, so that a prompt seen below could only come from this
  // tap.
  Play("wait 0.5\ntap Clue2\ntap Other\n");
  EXPECT_FALSE(Playing("Prompt"));
  Play("tap Answer\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
  EXPECT_TRUE(Playing("Right"));
}

TEST_F(ProofLevels, AnEnlargedCoverCountsItsClueOnceAndAResetLetsItsRevealPlayAgain) {
  Open("clue-shields");
  Node("Shield1").SetLocalScale(glm::vec3(1.2f));
  // The cover's size is looked at as frames pass, so each change of scale needs a wait before its
  // effect can be checked.
  Wait(0.1);
  EXPECT_FALSE(Node("Mask1").activeSelf()) << "1.2 is not yet above 1.2";
  Node("Shield1").SetLocalScale(glm::vec3(1.3f));
  Wait(0.1);
  EXPECT_TRUE(Node("Mask1").activeSelf());
  EXPECT_TRUE(Playing("Reveal1"));
  Play("tap Answer0\n");
  EXPECT_EQ(reported, Results{}) << "the second cover is still shut";

  // Switching the second cover off by hand gives the reset something to bring back.
  Node("Shield2").SetActive(false);
  Play("wait 0.5\ntap Reset\n");
  EXPECT_TRUE(Node("Shield2").activeSelf());
  EXPECT_FLOAT_EQ(Node("Shield1").localScale().x, 1);
  EXPECT_FALSE(Playing("Reveal1"));
  Node("Shield1").SetLocalScale(glm::vec3(1.5f));
  Wait(0.1);
  EXPECT_TRUE(Playing("Reveal1"));

  Node("Shield2").SetLocalScale(glm::vec3(1.5f));
  // The short wait lets the level notice the second cover before the answers are tapped.
  Play("wait 0.1\ntap Answer1\ntap Answer0\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

}  // namespace
}  // namespace tessarel::testing
