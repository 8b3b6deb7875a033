// The answer-entry riddles as they ship: each level's own template, played with touches where it has pieces to move
// and with typed answers handed to it as its keypad would.
#include "app/game/game_manager.h"
#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "app/templates/level_template_fixture.h"
#include "app/templates/who_is_lying_cell_manager.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/draggable.h"
#include "engine/ui/widgets/text_field.h"

namespace tessarel::testing {
namespace {

class AnswerLevels : public LevelTemplateTest {
 protected:
  BaseCellManager& OpenLevel(const std::string& id) {
    return OpenFile((PackagedContentFolder() / "levels" / id / "level.yaml").string(), "Level" + id);
  }
  bool Playing(const std::string& path) {
    auto* transition = Node(path).Get<Transition>();
    return transition && transition->IsPlaying();
  }
};
using Results = std::vector<std::string>;

/// Calls a template-bound operation by name, as a transition step or a button would.
void CallLevel(BaseCellManager& level, const char* operation) {
  const OperationInfo* op = level.RuntimeType()->FindOperation(operation);
  ASSERT_NE(op, nullptr) << operation;
  Binding{&level, op, {}}.Invoke();
}

TEST_F(AnswerLevels, SticksSnapToFreeSlotsSlideBackFromTakenOnesAndWinTheMomentTheBoardReads95) {
  OpenLevel("13");
  const auto x = [this](const char* stick) { return Node(std::string("Stage/Board/") + stick).anchoredPosition().x; };
  // A stick dropped on a taken slot, its own included, slides back to where its drag began.
  Play("drag VD GV2\nwait 0.7\n");
  EXPECT_FLOAT_EQ(x("VD"), 250);
  Play("drag VD GV3\nwait 0.7\n");
  EXPECT_FLOAT_EQ(x("VD"), 250);
  // Near a free column it snaps onto it; the 5 then reads as no digit at all.
  Play("drag VB GV6\nwait 0.7\n");
  EXPECT_FLOAT_EQ(x("VB"), 90);
  Play("drag VB GV5\nwait 0.7\n");
  EXPECT_TRUE(reported.empty());
  // The 9 lends its upper right stick to the 5: 95 wins at once, before the snap has finished.
  Play("drag VD GV1\n");
  EXPECT_EQ(reported, Results{"won"});
  // Laid out again after the win, the board does not win twice.
  Play("wait 0.7\ndrag VD GV3\nwait 0.7\ndrag VD GV1\nwait 0.7\n");
  EXPECT_FLOAT_EQ(x("VD"), -90);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(AnswerLevels, TheModelTakesTypedNumbersAndAWrongOneLeavesTheBoardPlayable) {
  auto& level = OpenLevel("13");
  const std::vector<std::pair<std::string, Results>> cases = {
      {"", {}}, {"ninety", {}}, {"85", {"failed"}}, {"95", {"failed", "won"}}, {"59", {"failed", "won"}}};
  for (const auto& [typed, expected] : cases) {
    level.NextStepWithValues(Texts{typed});
    EXPECT_EQ(reported, expected) << "'" << typed << "'";
  }
}

TEST_F(AnswerLevels, TheBoardStillWinsAfterAWrongNumberThroughTheKeypad) {
  auto& level = OpenLevel("13");
  Play("tap Key8\ntap Key5\ntap Ok\n");
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_EQ(level.stepSize(), 0);
  EXPECT_EQ(Node("Stage/Pad/Box").Get<ui::TextField>()->text(), "");
  Play("drag VD GV1\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(AnswerLevels, DucksAreCountedOnlyOnceBothBubblesHavePopped) {
  auto& level = OpenLevel("56");
  Play("tap BubbleA\nwait 0.5\n");
  level.NextStepWithValues(Texts{"3"});
  EXPECT_TRUE(Playing("Stage/Ask"));
  EXPECT_TRUE(reported.empty());
  level.NextStepWithValues(Texts{"1"});
  EXPECT_EQ(reported, Results{"failed"});
  Play("tap BubbleB\nwait 0.5\ntap Key3\ntap Ok\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(AnswerLevels, PaintShowsItsCodeOnlyWhenEachYellowMeetsAColourThatListens) {
  auto& level = OpenLevel("257");
  level.NextStepWithValues(Texts{"47"});
  EXPECT_EQ(reported, Results{"failed"});
  // Two yellows meeting mix nothing: neither listens for contacts, so the code stays hidden.
  Play("drag YellowB YellowA\nwait 0.3\n");
  level.NextStepWithValues(Texts{"47"});
  EXPECT_EQ(reported, (Results{"failed", "failed"}));
  Play("drag YellowB Blue\ndrag YellowA Red\nwait 1.2\n");
  EXPECT_TRUE(Node("Stage/Blue/Digit").activeSelf());
  EXPECT_TRUE(Node("Stage/Red/Digit").activeSelf());
  EXPECT_EQ(Node("Stage/Blue").Get<ui::Draggable>(), nullptr);
  level.NextStepWithValues(Texts{"74"});
  level.NextStepWithValues(Texts{"47"});
  EXPECT_EQ(reported, (Results{"failed", "failed", "failed", "won"}));
}

TEST_F(AnswerLevels, LettersAreCountedByTheBoardAndTheRightCountRingsEveryF) {
  OpenLevel("260");
  Play("tap Five\nwait 1\n");
  EXPECT_EQ(reported, Results{"failed"});
  Play("tap Six\nwait 3\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
  for (int ring = 1; ring <= 6; ++ring) EXPECT_TRUE(Node("Stage/Sign/Ring" + std::to_string(ring)).activeSelf());
}

TEST_F(AnswerLevels, TheMouseIsNamedAfterBothCluesAndAWinIsNotUndone) {
  auto& level = OpenLevel("269");
  Play("tap MouseTag\n");
  EXPECT_TRUE(Playing("Stage/Ask"));
  Play("tap Trail\ntap CatTag\n");
  EXPECT_TRUE(reported.empty());
  Play("tap Whiskers\ntap DogTag\n");
  EXPECT_EQ(reported, Results{"failed"});
  Play("tap MouseTag\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
  dynamic_cast<WhoIsLyingCellManager&>(level).WrongAnswer();
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(AnswerLevels, OnceTheLastStepIsInAWrongMoveNoLongerFails) {
  for (const char* id : {"43", "675"}) {
    auto& level = OpenLevel(id);
    reported.clear();
    level.Failure();
    for (int step = 0; step < level.questionStepSize; ++step) level.NextStep();
    Play("wait 1.6\n");
    level.Failure();
    EXPECT_EQ(reported, (Results{"failed", "won"})) << id;
  }
}

TEST_F(AnswerLevels, TheQuizMovesOnOnlyAfterARightAnswerAndCountsItOnce) {
  OpenLevel("54");
  Play("tap Card1/A\nwait 1.2\n");
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_TRUE(Node("Stage/Card1").activeSelf());
  Play("tap Card1/C\ntap Card1/C\nwait 1.2\n");
  EXPECT_FALSE(Node("Stage/Card1").activeSelf());
  EXPECT_TRUE(Node("Stage/Card2").activeSelf());
  EXPECT_FALSE(Node("Stage/Card3").activeSelf());
  Play("tap Card2/B\nwait 1.2\ntap Card3/A\nwait 0.5\n");
  EXPECT_EQ(reported, Results{"failed"});
  Play("wait 0.6\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(AnswerLevels, TheParcelTakesBoxesOnlyInTurnAndTheCountCountsOnceItIsWrapped) {
  auto& level = OpenLevel("27");
  Play("drag Stage/3 Parcel\nwait 0.6\ndrag Stage/0 Parcel\nwait 0.6\n");
  EXPECT_NE(Node("Stage/3").Get<ui::Draggable>(), nullptr);
  EXPECT_EQ(Node("Stage/0").Get<ui::Draggable>(), nullptr);
  level.NextStepWithValues(Texts{"1"});
  EXPECT_TRUE(Playing("Stage/Ask"));
  EXPECT_TRUE(reported.empty());
  Play("drag Stage/1 Parcel\nwait 0.6\ndrag Stage/2 Parcel\nwait 0.6\ndrag Stage/3 Parcel\nwait 0.6\n");
  EXPECT_FLOAT_EQ(Node("Stage/Parcel").localScale().x, 2.15f);
  level.NextStepWithValues(Texts{"4"});
  level.NextStepWithValues(Texts{"1"});
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(AnswerLevels, ThePhotoCountsOnlyWhileTheBirdPeeksOut) {
  auto& level = OpenLevel("85");
  level.NextStep();
  EXPECT_TRUE(Playing("Stage/Empty"));
  Play("wait 2.5\n");
  level.NextStep();
  EXPECT_TRUE(Playing("Stage/Got"));
  Play("wait 2.4\n");
  EXPECT_TRUE(reported.empty());
  Play("wait 0.3\n");
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(AnswerLevels, TheCarKeyWorksOnlyOnceItIsOutAndTheCarAnswersTwoSecondsLater) {
  auto& level = OpenLevel("812");
  CallLevel(level, "OpenCarButtonClicked");
  EXPECT_EQ(level.stepSize(), 0);
  CallLevel(level, "OnSwipe");
  CallLevel(level, "OnSwipe");
  EXPECT_EQ(level.stepSize(), 1);
  CallLevel(level, "OpenCarButtonClicked");
  CallLevel(level, "OpenCarButtonClicked");
  EXPECT_EQ(level.stepSize(), 2);
  Play("wait 1.9\n");
  EXPECT_TRUE(reported.empty());
  Play("wait 0.2\n");
  EXPECT_EQ(reported, Results{"won"});
}

// An entry of the level's list plays alone, even where its node carries other transitions.
TEST_F(AnswerLevels, TheSwipeOpensTheBagWithoutPlayingTheBagsOtherTransition) {
  auto& level = Open("answer-812-shared");
  CallLevel(level, "OnSwipe");
  const auto bag = Node("Bag").GetAll<Transition>();
  ASSERT_EQ(bag.size(), 2u);
  EXPECT_TRUE(bag[0]->IsPlaying());
  EXPECT_FALSE(bag[1]->IsPlaying());
  EXPECT_TRUE(Playing("Key"));
  EXPECT_FALSE(Playing("Press"));
}

TEST_F(AnswerLevels, TheYearOnTheMoonIsTheYearItIsNowAndTheCalendarCatchesUp) {
  auto& level = OpenLevel("74");
  const std::string thisYear = std::to_string(GameManager::Now().Civil().year);
  level.NextStepWithValues(Texts{"3"});
  EXPECT_EQ(reported, Results{"failed"});
  level.NextStepWithValues(Texts{thisYear});
  Play("wait 2.5\n");
  EXPECT_EQ(reported, (Results{"failed", "won"}));
  EXPECT_EQ(Node("Stage/Calendar/Year").Get<ui::Label>()->text(), thisYear);
}

// A choice or a place that the template's data does not have behind it is ignored and changes nothing, however the
// template numbers its buttons.
TEST_F(AnswerLevels, AChoiceWithNoPairBehindItChangesNothing) {
  Open("answer-272-short");
  // Pair 3 has no transition set: choosing both of it neither matches nor fails.
  Play("tap Red3\ntap Grey3\n");
  EXPECT_TRUE(reported.empty());
  // Ignored choices do not count toward the attempt, so red 1 still meets grey 1.
  Play("tap Red1\ntap Grey3\ntap Grey0\ntap Grey1\n");
  EXPECT_TRUE(Playing("Pair1"));
  EXPECT_TRUE(reported.empty());
}

TEST_F(AnswerLevels, DigitsBeyondTheCodesPlacesAndAMissingResetAreIgnored) {
  Open("answer-322-short");
  Play("tap One\ntap One\ntap One\ntap One\ntap One\n");
  EXPECT_TRUE(reported.empty());
  for (const char* place : {"P1", "P2", "P3"}) EXPECT_FALSE(Node(place).activeSelf()) << place;
  EXPECT_EQ(Node("T3").Get<ui::Label>()->text(), "1");
  // A reset index with no transitions behind it leaves the digits in.
  Play("tap PickNone\ntap Empty\n");
  EXPECT_FALSE(Node("P1").activeSelf());
  EXPECT_FALSE(Playing("Clear"));
}

}  // namespace
}  // namespace tessarel::testing
