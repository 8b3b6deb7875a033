// The emoji board: links made by taps and drags, a wrong set of links and the board after it, and the teaching hand.
#include <cmath>

#include "app/templates/level_template_fixture.h"
#include "core/runtime/app_storage.h"
#include "engine/ui/image.h"
#include "levels/mechanics/emoji/emoji_button_controller.h"
#include "levels/mechanics/emoji/emoji_level_controller.h"
#include "levels/mechanics/emoji/emoji_tutorial_controller.h"

namespace tessarel::testing {
namespace {

// The fixture's answer: L1-R3, L2-R1, L3-R4, L4-R2.
class EmojiBoard : public LevelTemplateTest {
 protected:
  // The tutorial's played flag lives in the preferences: the host's, for as long as the test runs.
  EmojiLevelController& Open() {
    EmojiLevelController& level = LevelTemplateTest::Open<EmojiLevelController>("emoji-board");
    if (!AppStorage::IsAttached()) AppStorage::Attach(host->preferences(), folder.path(), AppInfo{});
    return level;
  }
  ~EmojiBoard() override {
    if (AppStorage::IsAttached()) AppStorage::Detach();
  }
  EmojiLevelController& Level() { return *Node("").Get<EmojiLevelController>(); }
  EmojiButtonController& Button(const std::string& name) {
    return *Node("Stage/Board/" + name).Get<EmojiButtonController>();
  }
  EmojiTutorialController& Tutorial() { return *Node("Stage/Tutorial").Get<EmojiTutorialController>(); }
  std::vector<int> Links() { return Level().currentChoices; }
  void Link(int left, int right) {
    Play("tap Stage/Board/L" + std::to_string(left) + "\ntap Stage/Board/R" + std::to_string(right) + "\n");
  }
  bool Lit(const std::string& name) { return Button(name).IsActive(); }
  bool Red(const std::string& name) { return Button(name).highlight->color() == Button(name).failColor; }
  float HandAlpha() { return Tutorial().tutorialHand->color().a; }
  void SetTutorialPlayed() { EmojiTutorialController::SetIsTutorialPlayed(true); }
};

TEST_F(EmojiBoard, ATapThenATapOnTheOtherColumnLinksOnceAndTheLineReachesThePartner) {
  Open();
  Link(1, 3);
  EXPECT_EQ(Links(), (std::vector<int>{2, -1, -1, -1}));
  EXPECT_TRUE(Lit("L1"));
  EXPECT_TRUE(Lit("R3"));
  EXPECT_FALSE(Level().isButtonActive) << "the pointer-down of the second tap must not select R3 afterwards";
  // The line hangs on L1's right edge and ends at R3's left edge.
  EmojiButtonController& l1 = Button("L1");
  const glm::vec3 from = l1.rightPivot->WorldPosition();
  const glm::vec3 to = Button("R3").leftPivot->WorldPosition();
  EXPECT_EQ(l1.lineObject->parent(), l1.rightPivot.Get());
  EXPECT_NEAR(l1.LineWidth(), glm::length(glm::vec2(to - from)), 1);
  const glm::vec3 end = l1.lineObject->LocalToWorld({l1.LineWidth(), 0, 0});
  EXPECT_NEAR(end.x, to.x, 2);
  EXPECT_NEAR(end.y, to.y, 2);
}

TEST_F(EmojiBoard, PressingAgainDropsMovesOrUndoes) {
  Open();
  Play("tap Stage/Board/L2\ntap Stage/Board/L2\n");
  EXPECT_FALSE(Level().isButtonActive) << "a second press on the selected button drops it";
  EXPECT_FALSE(Lit("L2"));

  Play("tap Stage/Board/L2\ntap Stage/Board/L4\n");
  EXPECT_TRUE(Level().isButtonActive);
  EXPECT_EQ(Level().buttonIndex, 3) << "a press in the same column moves the selection";
  Wait(0.3);
  EXPECT_FALSE(Lit("L2"));
  EXPECT_TRUE(Lit("L4"));

  Play("tap Stage/Board/R2\n");
  EXPECT_EQ(Links(), (std::vector<int>{-1, -1, -1, 1}));
  // A linked right button takes no second link: a finger coming over it does nothing, a press undoes the link.
  Play("drag Stage/Board/L1 Stage/Board/R2\n");
  EXPECT_EQ(Links(), (std::vector<int>{-1, -1, -1, 1}));
  Play("tap Stage/Board/R2\n");
  EXPECT_EQ(Links(), (std::vector<int>{-1, -1, -1, -1}));
  Wait(0.3);
  EXPECT_FALSE(Lit("R2"));
  EXPECT_FALSE(Lit("L4"));
  EXPECT_TRUE(Lit("L1")) << "the drag that found R2 taken left L1 selected";
}

TEST_F(EmojiBoard, ADragLinksFromEitherSideAndALiftElsewhereKeepsTheSelection) {
  Open();
  Play("drag Stage/Board/R1 Stage/Board/L2\n");
  EXPECT_EQ(Links()[1], 0);
  Play("drag Stage/Board/L1 540,1800\n");
  EXPECT_TRUE(Level().isButtonActive);
  EXPECT_FLOAT_EQ(Button("L1").LineWidth(), 0) << "the drag line goes with the finger";
  Play("tap Stage/Board/R3\n");
  EXPECT_EQ(Links(), (std::vector<int>{2, 0, -1, -1}));
}

TEST_F(EmojiBoard, AWrongSetTurnsRedThenEmptiesAndUncoversTheBoard) {
  Open();
  SetTutorialPlayed();
  Wait(1.2);
  Link(1, 3);
  Link(2, 1);
  ASSERT_TRUE(Tutorial().ActivePart({0, 2})->IsCompleted());
  Link(3, 2);
  Link(4, 4);
  EXPECT_TRUE(Node("Stage/Lock").activeSelf()) << "the cover keeps the board still";
  Wait(0.3);
  EXPECT_TRUE(Red("L1") && Red("R4"));
  Wait(0.3);
  EXPECT_EQ(Links(), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_FALSE(Red("L1"));
  // The emptied board is played again: it is uncovered, and the hand shows the pairs linked before once more.
  EXPECT_FALSE(Node("Stage/Lock").activeSelf());
  for (const auto& [link, part] : Tutorial().activeParts) EXPECT_FALSE(part->IsCompleted()) << link.first;
  Link(1, 3);
  EXPECT_EQ(Links()[0], 2);
}

TEST_F(EmojiBoard, ARightSetShowsNoFailure) {
  Open();
  Link(1, 3);
  Link(2, 1);
  Link(3, 4);
  Link(4, 2);
  Wait(0.6);
  EXPECT_FALSE(Node("Stage/Lock").activeSelf());
  EXPECT_FALSE(Red("L1"));
  EXPECT_EQ(Links(), (std::vector<int>{2, 0, 3, 1}));
}

TEST_F(EmojiBoard, TheFirstBoardTeachesItselfPairByPairAndRefusesTheHint) {
  Open();
  // A link within the first second, before the hand knows the answer, is taken without trouble.
  Link(2, 1);
  EXPECT_TRUE(Tutorial().activeParts.empty());
  Wait(1.1);
  EXPECT_TRUE(Tutorial().isActive);
  EXPECT_TRUE(EmojiTutorialController::IsTutorialPlayed()) << "stored as the tutorial starts";
  ASSERT_EQ(Tutorial().activeParts.size(), 4u);
  EXPECT_FALSE(Tutorial().TryStartHint(true));
  Wait(1.6);
  EXPECT_GT(HandAlpha(), 0.9f);
  // The hand is on its way along the first pair's guide line.
  EmojiTutorialPart& first = *Tutorial().ActivePart({0, 2});
  EXPECT_GT(first.LineMask->fillAmount(), 0);
  Link(1, 3);
  EXPECT_TRUE(first.IsCompleted());
  Wait(3);
  // The link made before the hand was ready was not marked, so the second pair comes next all the same.
  EXPECT_GT(Tutorial().ActivePart({1, 0})->LineMask->fillAmount(), 0);
}

TEST_F(EmojiBoard, ALaterBoardWaitsForTheHintAndPlaysOneAskedForEarly) {
  Open();
  SetTutorialPlayed();
  Level().PlayHint("Hint");
  EXPECT_TRUE(Tutorial().isHintInQueue);
  Wait(2.8);
  EXPECT_FALSE(Tutorial().isActive);
  EXPECT_GT(Tutorial().ActivePart({0, 2})->LineMask->fillAmount(), 0);
  Link(1, 3);
  Link(2, 1);
  Link(3, 4);
  Level().currentChoices[3] = 1;  // the last pair linked rightly, without deciding the board
  Tutorial().SetCompleted(3, 1, true);
  EXPECT_FALSE(Tutorial().TryStartHint(true)) << "nothing left to show";
}

TEST_F(EmojiBoard, ALineToItsOwnStartHasNoAngle) {
  Open();
  EmojiButtonController& button = Button("L1");
  button.SetLine(glm::vec2(button.node().WorldPosition()), false);
  const glm::quat rotation = button.lineObject->WorldRotation();
  EXPECT_FALSE(std::isnan(rotation.w) || std::isnan(rotation.z));
  EXPECT_FLOAT_EQ(button.LineWidth(), 0);
}

TEST_F(EmojiBoard, TheAuthoringOrdersGiveTheAnswer) {
  EmojiLevelController& level = Open();
  struct Case {
    const char* order;
    std::vector<int> answer;
  };
  for (const Case& c : {Case{"01233210", {3, 2, 1, 0}}, Case{"30121032", {2, 1, 0, 3}}}) {
    level.Set(c.order);
    EXPECT_EQ(level.correctChoices, c.answer) << c.order;
  }
  for (const std::vector<int>& solution : {std::vector<int>{1, 3, 0, 2}, std::vector<int>{0, 1, 2, 3}}) {
    level.Randomize(solution);
    EXPECT_EQ(level.correctChoices, solution);
  }
}

}  // namespace
}  // namespace tessarel::testing
