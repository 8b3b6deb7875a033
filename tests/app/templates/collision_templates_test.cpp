/*
 * Checks the levels that count contacts between objects. Each test passes NextStepWithInteraction
 * the nodes that a contact would hand over, then waits through the closing time until `reported`
 * holds the result. The closing transition and the win come at set delays after the last counted
 * contact, and several waits sit just before and just after such a delay, so they have to move
 * with it.
 */
#include "app/templates/drag_target_collision_cell_manager.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/ui/widgets/draggable.h"
#include "level_template_fixture.h"

namespace tessarel::testing {
namespace {

// All three must be gone: an object that keeps one of them could still be moved by physics,
// touched or dragged.
bool IsInert(tessarel::Node& node) {
  return !node.Get<Rigidbody2D>() && !node.Get<BoxCollider2D>() && !node.Get<ui::Draggable>();
}

bool TransitionPlaying(tessarel::Node& node) { return node.Get<Transition>() && node.Get<Transition>()->IsPlaying(); }

using CollisionTemplates = LevelTemplateTest;

TEST_F(CollisionTemplates, EachContactCountsAndTheLevelClosesOnceAfterTheLast) {
  auto& level = Open("collision");
  level.NextStepWithInteraction(Objects{&Node("Match"), &Node("LampLeft")});
  Wait(0.1);
  EXPECT_TRUE(IsInert(Node("Match")));
  EXPECT_EQ(level.stepSize(), 1);
  // A report that carried no pair still counts.
  level.NextStepWithInteraction(Objects{&Node("Match")});
  EXPECT_EQ(level.stepSize(), 2);
  // The door is still at 0.9 s after the contact that filled the count and moves by 1.1 s.
  Wait(0.9);
  EXPECT_FALSE(TransitionPlaying(Node("Door")));
  Wait(0.2);
  EXPECT_TRUE(TransitionPlaying(Node("Door")));
  // Contacts once the count is full are refused: no second close, no second win.
  level.NextStepWithInteraction(Objects{&Node("Match"), &Node("LampRight")});
  Wait(2.7);
  EXPECT_TRUE(reported.empty());
  Wait(0.4);
  EXPECT_EQ(reported, std::vector<std::string>{"won"});
  // Leaves ample time for a second win to show up, should the refused contact have started another
  // close.
  Wait(5);
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(CollisionTemplates, DragTargetMakesTheSecondObjectInertWithItsSound) {
  auto& level = Open<DragTargetCollisionCellManager>("drag-target");
  level.NextStepWithInteraction(Objects{&Node("Apple"), &Node("Basket")});
  Wait(0.1);
  // Here the second node of the pair is stripped and the first stays usable; in the collision
  // level it was the first that became inert.
  EXPECT_TRUE(IsInert(Node("Basket")));
  EXPECT_FALSE(IsInert(Node("Apple")));
  EXPECT_TRUE(TransitionPlaying(Node("Basket/Glow")));
  EXPECT_TRUE(Node("Basket").Get<AudioSourceComponent>()->IsPlaying());
  Wait(1);
  EXPECT_TRUE(TransitionPlaying(Node("Tree")));
  Wait(2.1);
  EXPECT_EQ(reported, std::vector<std::string>{"won"});
}

TEST_F(CollisionTemplates, ARemovedLevelReportsNothingButAHiddenOneStillCloses) {
  auto& level = Open<DragTargetCollisionCellManager>("drag-target");
  level.NextStepWithInteraction(Objects{&Node("Apple"), &Node("Basket")});
  Node("").SetActive(false);
  Wait(3.2);
  EXPECT_EQ(reported, std::vector<std::string>{"won"});

  auto& again = Open<DragTargetCollisionCellManager>("drag-target");
  // The win from the first half is still in the list and would hide what the second half checks.
  reported.clear();
  again.NextStepWithInteraction(Objects{&Node("Apple"), &Node("Basket")});
  // Late enough for the close to be under way and too early for the win, so the level is destroyed
  // with its report still pending.
  Wait(1.5);
  Node("").Destroy();
  Wait(3);
  EXPECT_TRUE(reported.empty());
}

TEST_F(CollisionTemplates, IllusionWantsTheProofsBeforeTheNumber) {
  auto& level = Open("illusion");
  // Only a pair counts here.
  level.NextStepWithInteraction(Objects{&Node("BushLeft")});
  EXPECT_EQ(level.stepSize(), 0);
  level.NextStepWithValues(Texts{"6"});
  Wait(0.1);
  EXPECT_TRUE(TransitionPlaying(Node("Prompt")));
  // Two texts but one failure: a text that is no number adds no result, while 5 is judged although
  // the proofs are still missing.
  level.NextStepWithValues(Texts{"five"});
  level.NextStepWithValues(Texts{"5"});
  EXPECT_EQ(reported, std::vector<std::string>{"failed"});
  EXPECT_EQ(level.stepSize(), 0);

  level.NextStepWithInteraction(Objects{&Node("BushLeft"), &Node("Aside")});
  EXPECT_TRUE(IsInert(Node("BushLeft")));
  // The second proof fills the count, and the level closes on the drags alone.
  level.NextStepWithInteraction(Objects{&Node("BushRight"), &Node("Aside")});
  // Arrives when the count is already full and must not add a second result.
  level.NextStepWithValues(Texts{"6"});
  Wait(2.2);
  EXPECT_EQ(reported, (std::vector<std::string>{"failed", "won"}));
}

}  // namespace
}  // namespace tessarel::testing
