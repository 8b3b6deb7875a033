// The detective levels worked through the scene: pieces laid on targets, keys at door handles, a camera's flash.
#include "app/templates/level_rules.h"
#include "app/templates/level_template_fixture.h"
#include "engine/motion/scene/transition.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

// Contacts reach a level in two ways here. Some tests hand a pair of nodes straight to the
// manager, with no finger or collider involved, and others play drags and taps as a script. The
// outcome is then read from the transitions that are running, from the pieces' draggables and from
// the reported results. A transition counts as playing just while it runs, so each check has to
// come before it ends.
class ProofContacts : public LevelTemplateTest {
 protected:
  bool Playing(const std::string& path) {
    // A node without a transition counts as not playing instead of crashing the test.
    auto* transition = Node(path).Get<Transition>();
    return transition && transition->IsPlaying();
  }
  void Contact(BaseCellManager& level, const std::string& piece, const std::string& target) {
    // The order matters: the piece goes first and the target second.
    const Objects pair = {&Node(piece), &Node(target)};
    level.NextStepWithInteraction(pair);
  }
  void Place(const std::string& path, glm::vec2 at) { Node(path).SetLocalPosition({at, 0}); }
};

TEST_F(ProofContacts, APieceOnATargetLocksAndPlaysBothRevealsButATargetWithNothingToShowIsIgnored) {
  auto& level = Open("clue-contacts");
  // A target without the child its reveal needs: the contact changes nothing, and the piece can still be moved.
  Contact(level, "PieceB", "Bare");
  EXPECT_NE(Node("PieceB").Get<ui::Draggable>(), nullptr);
  EXPECT_FALSE(Playing("PieceB/Reveal"));
  // A short report (one object) changes nothing either.
  const Objects one = {&Node("PieceA")};
  level.NextStepWithInteraction(one);
  EXPECT_NE(Node("PieceA").Get<ui::Draggable>(), nullptr);

  Contact(level, "PieceA", "Kept");
  // The draggable is looked up a few frames after the contact, which leaves the scene time to
  // remove it.
  Wait(0.05);
  EXPECT_EQ(Node("PieceA").Get<ui::Draggable>(), nullptr) << "a laid piece stays where it is";
  EXPECT_TRUE(Playing("Kept/Reveal"));
  EXPECT_TRUE(Playing("PieceA/Reveal"));
  EXPECT_EQ(reported, Results{}) << "contacts never judge";
}

TEST_F(ProofContacts, OnlyTheFourthKnockOpensTheDoor) {
  auto& level = Open("knock-knock");
  // The same pair counts again at each contact, so three reports of one piece on one target make
  // three knocks.
  for (int knock = 1; knock <= 3; ++knock) Contact(level, "Piece", "Target");
  EXPECT_FALSE(Playing("Final"));
  Contact(level, "Piece", "Target");
  EXPECT_TRUE(Playing("Final"));
  Wait(0.05);
  EXPECT_EQ(Node("Piece").Get<ui::Draggable>(), nullptr);
  // Final has to run out first. Otherwise it would still be playing from the fourth contact, and
  // the check below could not tell that from a restart.
  Play("wait 0.6\n");
  Contact(level, "Piece", "Target");
  EXPECT_FALSE(Playing("Final")) << "a fifth contact does nothing more";
}

TEST_F(ProofContacts, BeforeItIsSolvedAPieceIsHeldBackForASecondAndAfterwardsItStays) {
  auto& level = Open("held-back");
  Contact(level, "Piece", "Target");
  EXPECT_TRUE(Playing("Piece/Refused"));
  // The refused piece keeps its draggable, merely switched off, so it can be given back. An
  // accepted piece loses the component altogether.
  EXPECT_FALSE(Node("Piece").Get<ui::Draggable>()->enabled());
  // 1.1 s is just past the second for which the piece is held.
  Wait(1.1);
  EXPECT_TRUE(Node("Piece").Get<ui::Draggable>()->enabled());

  // The switch solves the level, and the very same contact then takes the accepting branch.
  Play("tap Switch\n");
  Contact(level, "Piece", "Target");
  EXPECT_TRUE(Playing("Piece/Accepted"));
  Wait(0.05);
  EXPECT_EQ(Node("Piece").Get<ui::Draggable>(), nullptr);
  EXPECT_EQ(reported, Results{}) << "the template's own scene closes the level";
}

TEST_F(ProofContacts, AKeyFailsOncePerWrongHandleIgnoresOpenDoorsAndTheSecondDoorWins) {
  Open("keys-and-doors");
  Play("drag Key0 Handle0\nwait 0.3\n");
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_NE(Node("").Find("Pocket"), nullptr) << "the pocket stays behind, beside the keys";
  Play("drag Key0 Handle0\nwait 0.3\n");
  EXPECT_EQ(reported, Results{"failed"}) << "the same wrong handle fails once";

  // Key 1 opens the door at handle 0; that handle is then no wrong one for key 0.
  Play("drag Key1 Handle0\nwait 0.3\n");
  EXPECT_FALSE(Node("Key1").activeSelf());
  EXPECT_TRUE(Playing("Door1"));
  Play("drag Key0 Handle0\nwait 0.3\n");
  EXPECT_EQ(reported, Results{"failed"});

  // Doors go by key and not by handle: key 1 opened Door1 at handle 0, and key 0 opens Door0 at
  // handle 2. With both open, the level is won.
  Play("drag Key0 Handle2\nwait 0.3\n");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(reported, (Results{"failed", "won"}));
  EXPECT_TRUE(Playing("Door0"));
}

TEST_F(ProofContacts, OnlyTheCameraFlashesAndTheLastFlashWithinTheSecondsDecides) {
  Open("camera-and-statues");
  // 1.5 s outlasts the 1.2 s after which a photo is judged, so a flash from the torch would have
  // shown up by now.
  Play("drag Torch Target0\nwait 1.5\n");
  EXPECT_FALSE(Playing("Flash")) << "only the camera takes photos";
  EXPECT_EQ(reported, Results{});

  // Statue 1 flashes first; statue 0 within 1.2 s replaces the pending failure.
  Play("drag Camera Target1 Target0\nwait 1.5\n");
  // A single result proves the replacement: had statue 1's failure stayed pending, "failed" would
  // be listed too.
  EXPECT_EQ(reported, Results{"won"});
  EXPECT_TRUE(Playing("Statue0"));
}

TEST_F(ProofContacts, AWrongStatueFailsOnceItsFlashIsOver) {
  Open("camera-and-statues");
  Play("drag Camera Target1\nwait 1\n");
  EXPECT_EQ(reported, Results{}) << "the photo is judged 1.2 s after the flash";
  // That makes about 1.5 s since the drag, past the 1.2 s mark.
  Play("wait 0.5\n");
  EXPECT_EQ(reported, Results{"failed"});
}

TEST_F(ProofContacts, TwoProofsExactlyLetTheAnswersCount) {
  Open("two-proofs");
  Play("tap Wrong\ntap Right\n");
  EXPECT_EQ(reported, Results{}) << "before the proofs a wrong answer does nothing and the right one prompts";
  EXPECT_TRUE(Playing("Prompt"));

  // The same proof tapped twice makes the two that are needed, and from then on a wrong answer
  // fails.
  Play("wait 0.5\ntap Proof\ntap Proof\ntap Wrong\n");
  EXPECT_EQ(reported, Results{"failed"});
  Play("tap Right\ntap Wrong\n");
  EXPECT_EQ(reported, (Results{"failed", "won"})) << "a finished level takes no more failures";
}

TEST_F(ProofContacts, AThirdProofLocksTheAnswersOut) {
  Open("two-proofs");
  // The count must equal two, not merely reach it. With three, the right answer only prompts and
  // the wrong one does nothing, just as before the proofs.
  Play("tap Proof\ntap Proof\ntap Proof\ntap Right\ntap Wrong\n");
  EXPECT_EQ(reported, Results{});
  EXPECT_TRUE(Playing("Prompt"));
}

}  // namespace
}  // namespace tessarel::testing
