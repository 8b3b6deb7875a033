// The detective levels whose proof takes more than one find: two close-ups in order, and the letter lock, whose state
// machine keeps taps from crossing the tiles' flights.
#include "app/input/swipe_listener.h"
#include "app/templates/level_template_fixture.h"
#include "engine/motion/scene/transition.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

// The levels' handlers are called here by name instead of through taps, so a test can send them in
// an order or at a speed that a finger could hardly manage, such as a letter before its panel is
// open. What happened is read from the transitions on a node, picked by their index, and from
// where the tiles lie. An empty path stands for the level's own node, which carries several
// transitions.
class ProofReveals : public LevelTemplateTest {
 protected:
  bool Started(const std::string& path, int index = 0) {
    auto transitions = Node(path).GetAll<Transition>();
    // An index past the node's transitions gives false instead of reading beyond the list. The
    // cast also turns a negative index into a huge one, which fails the same test.
    return static_cast<std::size_t>(index) < transitions.size() && transitions[index]->IsPlaying();
  }
  void Call(BaseCellManager& level, const char* operation, Argument argument = {}) {
    // The lookup goes through the runtime type, so handlers of the concrete level are found
    // although the caller holds a BaseCellManager.
    const OperationInfo* op = level.RuntimeType()->FindOperation(operation);
    // An unknown name ends this helper before the null operation is used, but not the test itself.
    ASSERT_NE(op, nullptr) << operation;
    Binding{&level, op, {std::move(argument)}}.Invoke();
  }
  glm::vec2 At(const std::string& path) { return glm::vec2(Node(path).localPosition()); }
  void Spell(BaseCellManager& level, std::initializer_list<int> letters) {
    // No frame passes between the letters, so several tiles can be in flight at once.
    for (int letter : letters) Call(level, "OnLetterButtonClick", letter);
  }
};

TEST_F(ProofReveals, TheSecondCloseUpOpensOnlyAfterTheFirstAndBothAreNeeded) {
  auto& level = Open("proof-panels");
  Call(level, "OnTargetClicked", 1);
  EXPECT_FALSE(Started("Second"));
  Call(level, "OnOutsidePanelClicked", 1);
  EXPECT_TRUE(Started("Second", 1)) << "closing a panel never opened still plays its closing";
  Call(level, "OnTargetClicked", 0);
  // One close-up of two has been seen, so the answer that wins later still prompts.
  Call(level, "OnOptionButtonClick", 0);
  EXPECT_TRUE(Started("Prompt"));
  Call(level, "OnTargetClicked", 1);
  EXPECT_TRUE(Started("Second"));
  Call(level, "OnOptionButtonClick", 1);
  Call(level, "OnOptionButtonClick", 0);
  Call(level, "OnOptionButtonClick", 0);
  EXPECT_EQ(reported, (Results{"failed", "won"})) << "once won, no answer counts";
}

TEST_F(ProofReveals, AWrongSpellingSendsTheTilesBackAndFailsAndTheRightOneLetsTheAnswersCount) {
  auto& level = Open("proof-letters");
  Spell(level, {3});
  EXPECT_EQ(At("Panel/N"), glm::vec2(160, -100)) << "no tile flies before the panel is open";
  Call(level, "OnTarget2Clicked");
  EXPECT_FALSE(Started("Panel")) << "the panel opens only after the first clue";
  Call(level, "OnTarget1Clicked");
  Call(level, "OnTarget2Clicked");
  EXPECT_TRUE(Started("Panel"));

  // With one letter placed, a tap outside neither closes the panel nor sends the letter back.
  Spell(level, {0});
  // The tile needs time to land, and it ends exactly on its slot.
  Wait(1.2);
  Call(level, "OnOutsidePanelClicked");
  EXPECT_FALSE(Started("Panel", 1));
  EXPECT_EQ(At("Panel/L"), At("Panel/Slot1"));

  // Quick taps: each tile keeps the slot it was given; a placed tile cannot be placed twice; answers only prompt.
  Spell(level, {1, 1, 2});
  Call(level, "OnOptionButtonClick", 2);
  EXPECT_TRUE(Started("Prompt"));
  Spell(level, {3});
  // By 0.7 s the last tile has landed but the word is not judged yet. The failure is there by 1.2
  // s, and by 1.9 s the tiles are home again.
  Wait(0.7);
  EXPECT_EQ(At("Panel/E"), At("Panel/Slot2"));
  EXPECT_EQ(At("Panel/O"), At("Panel/Slot3"));
  EXPECT_EQ(At("Panel/N"), At("Panel/Slot4"));
  EXPECT_EQ(reported, Results{});
  Wait(0.5);
  EXPECT_EQ(reported, Results{"failed"}) << "L E O N is the wrong order";
  Wait(0.7);
  EXPECT_EQ(At("Panel/L"), glm::vec2(-320, -100));
  EXPECT_EQ(At("Panel/N"), glm::vec2(160, -100));

  // The tiles in reverse order spell N O E L, the right word. No second failure is reported, and
  // the options are judged from here on.
  Spell(level, {3, 2, 1, 0});
  Wait(2);
  EXPECT_EQ(reported, Results{"failed"});
  Call(level, "OnOptionButtonClick", 0);
  Call(level, "OnOptionButtonClick", 2);
  Call(level, "OnOptionButtonClick", 2);
  EXPECT_EQ(reported, (Results{"failed", "failed", "won"}));
}

TEST_F(ProofReveals, OnlyTheFirstObjectMovedAsideLetsTheProofBeTapped) {
  auto& level = Open("proof-cushions");
  // 61 is just over the distance of 60 that counts as moved, while the third object stops right on
  // it.
  Node("Second").SetLocalPosition({0, 61, 0});
  Node("Third").SetLocalPosition({300, 60, 0});  // exactly 60 away: not moved
  Wait(0.05);
  EXPECT_TRUE(Started("", 1));
  EXPECT_FALSE(Started("", 2));
  // Moving the second object plays its transition but does not free the proof, so this click
  // starts nothing.
  Call(level, "OnProofClicked");
  EXPECT_FALSE(Started("", 3));
  Call(level, "OnOptionButtonClick", 1);
  EXPECT_TRUE(Started("Prompt"));
  Node("First").SetLocalPosition({-300, -100, 0});
  Wait(0.05);
  EXPECT_TRUE(Started("", 0));
  EXPECT_FALSE(Node("First").Get<ui::Draggable>()->enabled()) << "a moved object stays where it was left";
  Call(level, "OnProofClicked");
  EXPECT_TRUE(Started("", 3));
  // The same option prompted before the proof was tapped; now it wins.
  Call(level, "OnOptionButtonClick", 1);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(ProofReveals, TheLitFaceSmilesAndTurnsBackButTheProofStaysAndOnlySomeSwipesSpill) {
  auto& level = Open("proof-spotlight");
  // Raising the listener's event directly tests how the level treats a direction without drawing a
  // swipe.
  auto& swipes = Node("Screen").Get<SwipeListener>()->OnFingerSwipeEvent;
  swipes.Raise('N', 0);
  swipes.Raise('W', 0);
  EXPECT_FALSE(Started("", 1));
  swipes.Raise('S', 0);
  EXPECT_TRUE(Started("", 1) && Started("", 2) && Started("", 3));
  // The three transitions are stopped so that a second spill would be seen as a fresh start.
  for (int entry : {1, 2, 3}) Node("").GetAll<Transition>()[entry]->Stop();
  swipes.Raise('E', 0);
  EXPECT_FALSE(Started("", 1)) << "the drink spills once";

  Node("Spot").SetLocalPosition({54, -100, 0});  // on the zone's edge, but not being moved
  Wait(0.05);
  // The spot is watched between move begin and move end. Without this call, even a spot inside the
  // zone would do nothing.
  Call(level, "OnSpotlightMoveBegin");
  Wait(0.05);
  EXPECT_FALSE(Started("", 0)) << "x 54 is outside the zone";
  Node("Spot").SetLocalPosition({53, -100, 0});
  Wait(0.05);
  EXPECT_TRUE(Started("", 0));
  // Leaving the zone turns the face back, yet the answers below are still judged: the proof, once
  // seen, is kept.
  Node("Spot").SetLocalPosition({-200, -100, 0});
  Wait(0.05);
  EXPECT_TRUE(Started("", 4));
  Call(level, "OnSpotlightMoveEnd");
  Call(level, "OnOptionButtonClick", 2);
  Call(level, "OnOptionButtonClick", 1);
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

}  // namespace
}  // namespace tessarel::testing
