/*
 * Plays the question-and-answer level templates and checks what they count, show and report. Open
 * loads a template, taps or direct NextStep calls feed it, and the waits run the time that judging
 * and animations need. `reported` collects "won" and "failed" in order and is not emptied by Open,
 * so an expected list covers the whole test so far unless the test clears it. The last two tests
 * build nodes from short YAML texts to check error and log messages.
 */
#include "app/screens/game/game_screen.h"
#include "app/templates/number_input_cell_manager.h"
#include "app/templates/who_is_lying_cell_manager.h"
#include "engine/motion/scene/transition.h"
#include "engine/templates/template_library.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/widgets/draggable.h"
#include "engine/video/video_player.h"
#include "level_template_fixture.h"

namespace tessarel::testing {
namespace {

using AnswerTemplates = LevelTemplateTest;
using Results = std::vector<std::string>;

// A node without a Transition counts as not playing, so a missing component fails the expectation
// instead of being dereferenced.
bool Playing(tessarel::Node& node) { return node.Get<Transition>() && node.Get<Transition>()->IsPlaying(); }
// A number rather than a bool, so that the badges of two items can be added up.
int Badges(tessarel::Node& item) { return item.Find("Badge") ? 1 : 0; }

TEST_F(AnswerTemplates, NumberInputJudgesWholeNumbersAndStopsOnceWon) {
  auto& level = Open<NumberInputCellManager>("number-input");
  // The lists grow because results carry over from row to row. The first four inputs add nothing,
  // including 99999999999, which is too large for a 32-bit int. 7 adds a failure, 12 wins despite
  // the spaces around it, and the last 12 adds nothing because the level is already won.
  const std::vector<std::pair<std::string, Results>> cases = {
      {"", {}},
      {"twelve", {}},
      {"12.0", {}},
      {"99999999999", {}},
      {"7", {"failed"}},
      {" 12 ", {"failed", "won"}},
      {"12", {"failed", "won"}},
  };
  for (const auto& [typed, expected] : cases) {
    level.NextStepWithValues(Texts{typed});
    EXPECT_EQ(reported, expected) << "'" << typed << "'";
  }
  EXPECT_TRUE(log.Contains("Parse error for given value: twelve"));
}

TEST_F(AnswerTemplates, OrderedInputBadgesTapsAndFailsAtTheFirstWrongOne) {
  auto& level = Open("ordered-input");
  // The second tap on the same item is not counted: there is one badge, it shows 1, and the step
  // size is 1.
  Play("tap Items/3\ntap Items/3\n");
  EXPECT_EQ(Badges(Node("Items/3")), 1);
  EXPECT_EQ(Node("Items/3/Badge/Number").Get<ui::Label>()->text(), "1");
  EXPECT_EQ(level.stepSize(), 1);
  EXPECT_FALSE(Node("Tip").activeSelf());
  Play("tap Items/2\n");
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_TRUE(Node("Tip").activeSelf());
  EXPECT_EQ(level.stepSize(), 0);
  // By now both badges are gone, so the full order 3, 1, 2 can be tapped from the start.
  Play("wait 1.1\n");
  EXPECT_EQ(Badges(Node("Items/3")) + Badges(Node("Items/2")), 0);

  Play("tap Items/3\ntap Items/1\ntap Items/2\n");
  EXPECT_EQ(Node("Items/2/Badge/Number").Get<ui::Label>()->text(), "3");
  // The sequence is complete: a tap on a fresh item while the level closes is refused, so it cannot fail a won level.
  Play("wait 0.3\ntap Items/4\nwait 0.8\n");
  EXPECT_EQ(Badges(Node("Items/4")), 0);
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(AnswerTemplates, LipReadingPlaysItsClipAndJudgesTheSentence) {
  auto& level = Open("lip-reading");
  Wait(1);
  auto* player = Node("Screen").Get<VideoPlayer>();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(player->isLooping);
  // Shows that the clip really advances and is not merely flagged as playing.
  EXPECT_GT(player->frame(), 8);
  EXPECT_EQ(Node("Screen").Get<ui::RawImage>()->picture(), player->picture());
  // Hiding the level's root stops the clip, and showing it again resumes playback without another
  // call.
  Node("").SetActive(false);
  Wait(0.1);
  EXPECT_FALSE(player->IsPlaying());
  Node("").SetActive(true);
  Wait(0.1);
  EXPECT_TRUE(player->IsPlaying());

  Play("tap Words/Hello\ntap Words/Goodbye\n");
  EXPECT_EQ(Node("Sentence").Get<ui::Label>()->text(), "hello goodbye");
  Play("tap Words/Friend\nwait 0.3\n");  // refused while the failure plays
  EXPECT_TRUE(Node("Words/Goodbye/Wrong").activeSelf());
  EXPECT_FALSE(Node("Words/Friend/Picked").activeSelf());
  Play("wait 0.3\n");
  EXPECT_EQ(reported, Results{"failed"});
  // The wrong mark, the failure and the reset to "? ? ?" are checked one after the other, each
  // following a further wait.
  Play("wait 1.2\n");
  EXPECT_EQ(Node("Sentence").Get<ui::Label>()->text(), "? ? ?");
  EXPECT_FALSE(Node("Words/Goodbye/Wrong").activeSelf());
  EXPECT_EQ(level.stepSize(), 0);

  Play("tap Words/Hello\ntap Words/Friend\nwait 0.3\n");
  EXPECT_TRUE(Node("Words/Friend/Right").activeSelf());
  Play("wait 0.5\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(AnswerTemplates, PuzzlePiecesSettleOnTheirOwnSlotAndComeBackFromOthers) {
  auto& level = Open("puzzle");
  // Hands over the piece and the slot directly, without playing a drag. Sun on SlotMoon is a wrong
  // pair.
  level.NextStepWithInteraction(Objects{&Node("Sun"), &Node("SlotMoon")});
  // Dragging is off until the failure has been reported, so the piece cannot be moved while it is
  // being judged.
  EXPECT_FALSE(Node("Sun").Get<ui::Draggable>()->enabled());
  // Nothing at 1.9 s and a failure by 2.1 s: the two waits enclose a delay of about two seconds.
  Wait(1.9);
  EXPECT_TRUE(reported.empty());
  Wait(0.2);
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_TRUE(Node("Sun").Get<ui::Draggable>()->enabled());
  Wait(1.5);
  EXPECT_NEAR(Node("Sun").localEulerAngles().z, 30, 0.5);

  level.NextStepWithInteraction(Objects{&Node("Sun"), &Node("SlotSun")});
  EXPECT_EQ(level.stepSize(), 1);
  // A settled piece loses its Draggable altogether, while a wrong one only has it disabled for a
  // time.
  EXPECT_FALSE(Node("Sun").Get<ui::Draggable>());
  Wait(2.1);
  EXPECT_EQ(Node("Sun").localPosition(), Node("SlotSun").localPosition());
  EXPECT_NEAR(Node("Sun").localEulerAngles().z, 0, 0.5);
  level.NextStepWithInteraction(Objects{&Node("Moon"), &Node("SlotMoon")});
  Wait(1.1);
  EXPECT_TRUE(Playing(Node("Frame")));
  Wait(1);
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(AnswerTemplates, ShakesCountAndTheFirstRevealsTheHiddenObjects) {
  auto& level = Open("shake");
  level.NextStep();
  EXPECT_TRUE(Node("Apples/Left").activeSelf());
  EXPECT_TRUE(Playing(Node("Apples/Right")));
  level.NextStep();
  level.NextStep();
  level.NextStep();
  EXPECT_EQ(reported, Results{"won"});

  auto& quick = Open("shake");
  reported.clear();
  // With one step wanted, the first shake is also the last: the level wins at once and the reveal
  // is skipped, so Apples/Left stays hidden.
  quick.questionStepSize = 1;
  quick.NextStep();
  EXPECT_EQ(reported, Results{"won"});
  EXPECT_FALSE(Node("Apples/Left").activeSelf());
}

TEST_F(AnswerTemplates, WhoIsLyingAsksForEveryProofFirst) {
  auto& level = Open<WhoIsLyingCellManager>("who-is-lying");
  Play("tap Tom\n");
  EXPECT_TRUE(Playing(Node("Prompt")));
  EXPECT_EQ(level.stepSize(), 0);
  // 5 must not count as a proof: with Crumbs added, an answer still leads to the prompt, and only
  // after Cream is Tom accepted.
  level.CompleteProof(5);
  Play("wait 0.5\ntap Crumbs\ntap Ann\n");
  EXPECT_TRUE(Playing(Node("Prompt")));
  Play("wait 0.5\ntap Cream\ntap Tom\n");
  EXPECT_EQ(level.stepSize(), 1);

  auto& open = Open<WhoIsLyingCellManager>("who-is-lying");
  // With no proofs wanted, the answer counts at once.
  open.proofCount = 0;
  open.proofCompletedList.clear();
  open.CorrectAnswer();
  EXPECT_EQ(open.stepSize(), 1);
}

TEST_F(AnswerTemplates, TheHintScriptSetsItsLevelsHintKindAndPlaysTheHint) {
  auto& level = Open("hidden-hint");
  EXPECT_EQ(level.LevelHintType(), HintType::Hidden);
  GameScreenController::OnCustomHint().Raise("Hint");
  Wait(0.1);
  EXPECT_TRUE(Playing(Node("Glint")));
  Node("").SetActive(false);
  // A hidden level must have dropped its listener, or a hint raised later would still reach it.
  EXPECT_EQ(GameScreenController::OnCustomHint().Count(), 0u);
}

}  // namespace
}  // namespace tessarel::testing

namespace tessarel::testing {
namespace {

TEST_F(AnswerTemplates, AMisspelledClipOrBadgeIsAnErrorWithTheNearestName) {
  // Opened only to have a running host, whose scene Instantiate needs.
  Open("number-input");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"VideoPlayer: {clip: speaking-fase}", "speaking-face"},
      {"OrderedInputCellManager: {numberBoxTemplate: kit/no-such-badge}", "no template 'kit/no-such-badge'"},
  };
  for (const auto& [yaml, expected] : cases) {
    try {
      TemplateLibrary::Instance().Instantiate(host->scene(), ParseYaml(yaml, "level.yaml"), "");
      // Reached only when nothing was thrown; without it, YAML that loads without an error would
      // pass the test.
      ADD_FAILURE() << yaml;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace tessarel::testing

namespace tessarel::testing {
namespace {

TEST_F(AnswerTemplates, AHintScriptWithNoTransitionSaysSoAndShowsNothing) {
  Open("number-input");
  const char* yaml =
      "name: Bare\n"
      "BaseCellManager: {}\n"
      "HiddenObjectAndPuzzleHintScript: {}\n";
  tessarel::Node& bare =
      Node("").Adopt(TemplateLibrary::Instance().Instantiate(host->scene(), ParseYaml(yaml, "bare.yaml"), ""));
  EXPECT_TRUE(log.Contains("Bare has missing components."));
  EXPECT_EQ(bare.Get<BaseCellManager>()->LevelHintType(), HintType::Default);
  // The script still listens without a Transition, so the event ends in a log line.
  GameScreenController::OnCustomHint().Raise("Hint");
  EXPECT_TRUE(log.Contains("No Transition has been assigned to the hint press in Bare"));
}

}  // namespace
}  // namespace tessarel::testing
