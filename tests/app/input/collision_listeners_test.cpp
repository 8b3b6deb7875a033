/*
 * Moves pieces with trigger colliders onto and off each other and checks what the enter and exit
 * listeners report to the level. The level is a recording one that keeps each report as text,
 * "step" or a pair of names, so the tests compare lists in the order heard. The last tests drag a
 * puzzle piece by finger and check that it settles only on the slot named in its template.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/input/collision_listeners.h"
#include "app/input/puzzle_piece_script.h"
#include "app/level_piece_fixture.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A target in the middle, and pieces that the tests move onto it and off again.
constexpr const char* kBoard = R"(
name: Level
RecordingLevel: {}
children:
  - Goal: {at: [0, 0], size: 100, tag: Target}
    BoxCollider2D: {isTrigger: true}
  - Piece: {at: [-400, 0], size: 100, tag: Player}
    Rigidbody2D: {bodyType: Kinematic}
    BoxCollider2D: {isTrigger: true}
  - Other: {at: [400, 0], size: 100, tag: Player}
    Rigidbody2D: {bodyType: Kinematic}
    BoxCollider2D: {isTrigger: true}
)";

// Builds the board afresh for each test and keeps pointers into it. No listener is on the board at
// first; a test adds the ones it needs.
class CollisionListenerTest : public LevelPieceTest {
 protected:
  void SetUp() override {
    level = &Build(kBoard);
    recorder = level->Get<RecordingLevel>();
  }
  // Sets the new place at once and runs one step so that the physics notices the contact. The
  // piece does not sweep across what lies between.
  void MoveTo(const char* piece, glm::vec2 at) {
    At(std::string("Level/") + piece).SetLocalPosition({at, 0});
    Step();
  }
  const std::vector<std::string>& heard() const { return recorder->heard; }

  Node* level = nullptr;
  RecordingLevel* recorder = nullptr;
};

TEST_F(CollisionListenerTest, APlayerReachingATargetReportsAStepOrThePair) {
  auto& listener = At("Level/Piece").Add<CollisionEnterListener>();
  EXPECT_EQ(listener.cellManager.Get(), recorder) << "the level above is found when none is named";
  MoveTo("Piece", {0, 0});
  // The piece has to leave before it can report again, since only the start of a contact counts.
  // Leaving adds no entry, as this is an enter listener.
  MoveTo("Piece", {-400, 0});
  // With this flag the same contact is reported as a pair of names instead of a step.
  listener.interactWithTarget = true;
  MoveTo("Piece", {0, 0});
  EXPECT_THAT(heard(), ElementsAre("step", "Piece+Goal"));
}

TEST_F(CollisionListenerTest, TwoPlayersThatBothListenReportTheirContactFromEachSide) {
  At("Level/Piece").Add<CollisionEnterListener>();
  At("Level/Other").Add<CollisionEnterListener>();
  MoveTo("Piece", {300, 0});
  // Which of the two listeners is called first is left open, so the order is not checked. The
  // piece jumped from -400 to 300, so Goal at 0 is not in the list.
  EXPECT_THAT(heard(), ::testing::UnorderedElementsAre("Piece+Other", "Other+Piece"));
}

TEST_F(CollisionListenerTest, ADisabledListenerMissesContactsThatBeganWhileItWasOff) {
  auto& listener = At("Level/Piece").Add<CollisionEnterListener>();
  listener.ChangeEnabled();
  EXPECT_FALSE(listener.isEnabled);
  MoveTo("Piece", {0, 0});
  // The piece already lies on the target when the listener comes back on. The three steps that
  // follow show that the old contact is not reported late.
  listener.ChangeEnabled();
  Step(3);
  EXPECT_TRUE(listener.isEnabled);
  EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(CollisionListenerTest, LeavingATargetReportsThePairOnlyWithALevel) {
  auto& listener = At("Level/Piece").Add<CollisionExitListener>();
  // Arriving is silent for an exit listener; the one entry below comes from the move away.
  MoveTo("Piece", {0, 0});
  MoveTo("Piece", {-400, 0});
  EXPECT_THAT(heard(), ElementsAre("Piece+Goal"));
  // A listener with no level to tell ignores the exit rather than failing on it.
  listener.cellManager = nullptr;
  MoveTo("Piece", {0, 0});
  MoveTo("Piece", {-400, 0});
  EXPECT_THAT(heard(), ElementsAre("Piece+Goal"));
  // An exception thrown while handling the exit would be logged, so the log is checked as well as
  // the list.
  EXPECT_EQ(Count(LogSeverity::Exception), 0);
}

constexpr const char* kPuzzle = R"(
name: Puzzle
children:
  - Slot: {at: [0, 0], size: 100}
    BoxCollider2D: {isTrigger: true}
  - Decoy: {at: [0, 300], size: 100}
    BoxCollider2D: {isTrigger: true}
  - Piece: {at: [-400, 0], size: 100, color: "#FFC93C"}
    Draggable: {}
    Rigidbody2D: {bodyType: Kinematic}
    BoxCollider2D: {isTrigger: true}
    PuzzlePieceScript: {place: Slot, transition: Piece}
    Transition: {steps: [{scale: 1.2, time: 0.1}]}
)";

// Slot and Decoy have the same size and collider, so only the place named in the template tells
// them apart.
TEST_F(LevelPieceTest, APuzzlePieceSettlesForGoodOnItsOwnSlotOnly) {
  Build(kPuzzle);
  auto& script = *At("Puzzle/Piece").Get<PuzzlePieceScript>();
  DragAlong(ScreenOf("Puzzle/Piece"), ScreenOf("Puzzle/Decoy"));
  EXPECT_FALSE(script.solved);
  // The start is measured again, so the drag takes hold of the piece wherever the failed attempt
  // left it.
  DragAlong(ScreenOf("Puzzle/Piece"), ScreenOf("Puzzle/Slot"));
  // The steps give the piece's 0.1 second transition time to reach its scale of 1.2.
  Step(10);
  EXPECT_TRUE(script.solved);
  EXPECT_FALSE(At("Puzzle/Slot").activeSelf());
  EXPECT_FALSE(At("Puzzle/Piece").Get<ui::Draggable>()->enabled());
  EXPECT_NEAR(At("Puzzle/Piece").localScale().x, 1.2f, 1e-3);
}

TEST_F(LevelPieceTest, APuzzlePieceThatCannotBeDraggedIsReported) {
  // The node has neither of the two parts the script needs, yet one line is logged and not one for
  // each.
  Build("name: Bare\nPuzzlePieceScript: {}\n");
  EXPECT_EQ(LinesWith("needs a Draggable and an Image").size(), 1u);
}

}  // namespace
}  // namespace tessarel
