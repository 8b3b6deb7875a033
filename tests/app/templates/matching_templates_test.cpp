/*
 * Plays four templates in which objects are paired or put in order by tapping. The taps go through
 * the fixture's hit testing, so switched-off buttons take part, and the waits let the judging
 * finish before the state is read. Each test makes a wrong attempt first and then a right one in
 * the same opened level, which also shows that a failure leaves the level playable.
 */
#include "engine/ui/widgets/button.h"
#include "level_template_fixture.h"

namespace tessarel::testing {
namespace {

using MatchingTemplates = LevelTemplateTest;

bool Shown(tessarel::Node& node) { return node.activeSelf(); }

TEST_F(MatchingTemplates, MatchWaysJudgesFourPicksInOrder) {
  auto& level = Open("match-ways");
  // The second tap on Wake is no new pick, so four taps make three picks and the fourth marker
  // stays hidden.
  Play("tap Items/Wake\ntap Items/Wake\ntap Items/Breakfast\ntap Items/Bed\n");
  EXPECT_TRUE(Shown(Node("Markers/Three")));
  EXPECT_FALSE(Shown(Node("Markers/Four")));
  EXPECT_EQ(Node("Markers/One").WorldPosition(), Node("Items/Wake").WorldPosition());
  Play("tap Items/School\nwait 0.1\n");
  EXPECT_TRUE(Shown(Node("Markers/Four")));
  Wait(0.2);
  EXPECT_FALSE(Shown(Node("Markers/One")));
  EXPECT_EQ(level.stepSize(), 0);

  Play("tap Items/Wake\ntap Items/Breakfast\ntap Items/School\ntap Items/Bed\nwait 0.3\n");
  // Judging takes time: nothing is counted after 0.3 s, and the step is there after 0.6 s.
  EXPECT_EQ(level.stepSize(), 0);
  Wait(0.3);
  EXPECT_EQ(level.stepSize(), 1);
  // Four picks are made: more taps are ignored.
  Play("tap Items/Wake\nwait 0.6\n");
  EXPECT_EQ(level.stepSize(), 1);
}

TEST_F(MatchingTemplates, MatchThePiecesFindsPairsAndLocksThem) {
  auto& level = Open("match-the-pieces");
  Play("tap Cat\n");
  EXPECT_TRUE(Shown(Node("Cat/Mark")));
  // The same piece again clears the attempt without a failure.
  Play("tap Cat\n");
  EXPECT_FALSE(Shown(Node("Cat/Mark")));
  // A wrong pair loses its mark but keeps its buttons on, unlike the right pair below, which is
  // locked.
  Play("tap Cat\ntap BirdShadow\n");
  EXPECT_FALSE(Shown(Node("Cat/Mark")));
  EXPECT_TRUE(Node("Cat").Get<ui::Button>()->interactable());

  Play("tap Cat\ntap CatShadow\nwait 0.4\n");
  EXPECT_FALSE(Node("Cat").Get<ui::Button>()->interactable());
  EXPECT_FALSE(Node("CatShadow").Get<ui::Button>()->interactable());
  EXPECT_EQ(Node("Lines/CatLine").localScale().x, 1.0f);
  // The shadow is tapped first this time, so the order within a pair does not matter. The two
  // pairs together give one step, not one each.
  Play("tap BirdShadow\ntap Bird\nwait 0.6\n");
  EXPECT_EQ(level.stepSize(), 1);
}

TEST_F(MatchingTemplates, MatchCoupleSendsPicksToTheBoxesAndBackOnAFailure) {
  auto& level = Open("match-couple");
  // Home positions are read before the pieces move, since a returned piece is compared with them.
  const glm::vec3 shoe = Node("Pieces/Shoe").WorldPosition();
  Play("tap Pieces/Shoe\nwait 0.2\n");
  EXPECT_EQ(Node("Pieces/Shoe").WorldPosition(), Node("LeftBox").WorldPosition());
  // Tapping the first pick again sends it home and starts over.
  Play("tap Pieces/Shoe\nwait 0.2\n");
  EXPECT_EQ(Node("Pieces/Shoe").WorldPosition(), shoe);

  const glm::vec3 hat = Node("Pieces/Hat").WorldPosition();
  const glm::vec3 sock = Node("Pieces/Sock").WorldPosition();
  // The first pick goes to LeftBox and the second to RightBox. 0.12 s is long enough for Sock to
  // arrive and short enough to see it there before the wrong pair is sent back.
  Play("tap Pieces/Hat\nwait 0.2\ntap Pieces/Sock\nwait 0.12\n");
  EXPECT_EQ(Node("Pieces/Sock").WorldPosition(), Node("RightBox").WorldPosition());
  Play("wait 0.5\n");
  EXPECT_EQ(Node("Pieces/Hat").WorldPosition(), hat);
  EXPECT_EQ(Node("Pieces/Sock").WorldPosition(), sock);

  Play("tap Pieces/Shoe\nwait 0.2\ntap Pieces/Sock\nwait 0.8\n");
  EXPECT_EQ(Node("Pieces/Sock").WorldPosition(), Node("RightBox").WorldPosition());
  EXPECT_EQ(level.stepSize(), 1);
}

TEST_F(MatchingTemplates, MatchPairsJudgesTwoPicksWithTheButtonsOff) {
  auto& level = Open("match-pairs");
  // One object picked twice is a pair, and the wrong one.
  Play("tap Broom\ntap Broom\n");
  // Key was not picked, yet its button is off too: no other object can be tapped while the pair is
  // judged.
  EXPECT_FALSE(Node("Key").Get<ui::Button>()->interactable());
  Play("wait 1.6\n");
  EXPECT_TRUE(Node("Key").Get<ui::Button>()->interactable());
  EXPECT_EQ(level.stepSize(), 0);
  Play("tap Lock\ntap Key\nwait 0.6\n");
  EXPECT_EQ(level.stepSize(), 1);
  // After the right pair the buttons stay off, where the wrong one had given them back.
  EXPECT_FALSE(Node("Broom").Get<ui::Button>()->interactable());
}

}  // namespace
}  // namespace tessarel::testing
