#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/scene/physics_scene_fixture.h"

namespace tessarel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

TEST_F(PhysicsSceneTest, DraggedPieceEntersAtTheStartOfContactAndBothSidesHear) {
  Node& target = Target("Goal", {500, 500});
  Node& piece = Piece("Piece", {200, 500});
  // Dragged 50 pixels a frame: the boxes (half widths 50 and 25) first overlap at x = 450.
  for (float x = 250; x <= 500; x += 50) {
    piece.SetLocalPosition({x, 500, 0});
    const Lines heard = Frame();
    SCOPED_TRACE(x);
    if (x < 450) {
      EXPECT_THAT(heard, IsEmpty());
    } else if (x == 450) {
      EXPECT_THAT(heard, UnorderedElementsAre("Goal: Enter Piece", "Piece: Enter Goal"));
    } else {
      EXPECT_THAT(heard, UnorderedElementsAre("Goal: Stay Piece", "Piece: Stay Goal"));
    }
  }
  // Re-parented and carried away by its new parent, keeping its world place until then.
  Node& hand = scene.CreateRoot("Hand");
  piece.SetParent(&hand);
  EXPECT_THAT(Frame(), UnorderedElementsAre("Goal: Stay Piece", "Piece: Stay Goal"));
  hand.SetLocalPosition({0, 300, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("Goal: Exit Piece", "Piece: Exit Goal"));
  EXPECT_THAT(Frame(), IsEmpty());
  EXPECT_FALSE(piece.Get<Collider2D>()->IsTouching(*target.Get<Collider2D>()));
}

TEST_F(PhysicsSceneTest, ContactsNeedABodyOnOneSide) {
  Target("Goal", {0, 0});
  Node& other = Target("Other", {10, 0});
  EXPECT_THAT(Frame(), IsEmpty());
  // A body type switched at run time: a static body meets nothing static, a kinematic one does.
  auto& body = other.Add<Rigidbody2D>();
  body.SetBodyType(BodyType2D::Static);
  EXPECT_THAT(Frame(), IsEmpty());
  body.SetBodyType(BodyType2D::Kinematic);
  EXPECT_THAT(Frame(), UnorderedElementsAre("Goal: Enter Other", "Other: Enter Goal"));
}

TEST_F(PhysicsSceneTest, TakingAColliderAwayEndsItsContactsAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Node& piece)> takeAway;
    Lines heardThen;  // what the take-away and the rest of its frame bring
  };
  const std::vector<Case> cases = {
      {"collider destroyed",
       [](Node& piece) { piece.Get<Collider2D>()->Destroy(); },
       {"Goal: Exit Piece", "Piece: Exit Goal"}},
      {"collider disabled",
       [](Node& piece) { piece.Get<Collider2D>()->SetEnabled(false); },
       {"Goal: Exit Piece", "Piece: Exit Goal"}},
      {"body destroyed",
       [](Node& piece) { piece.Get<Rigidbody2D>()->Destroy(); },
       {"Goal: Exit Piece", "Piece: Exit Goal"}},
      {"node deactivated", [](Node& piece) { piece.SetActive(false); }, {"Goal: Exit Piece", "Piece: Exit Goal"}},
      {"node destroyed", [](Node& piece) { piece.Destroy(); }, {"Goal: Exit Piece", "Piece: Exit Goal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.Clear();
    Target("Goal", {0, 0});
    Node& piece = Piece("Piece", {0, 0});
    ASSERT_THAT(Frame(), UnorderedElementsAre("Goal: Enter Piece", "Piece: Enter Goal"));
    journal.clear();
    c.takeAway(piece);
    scene.EndFrame();  // destruction takes effect here
    EXPECT_THAT(journal, UnorderedElementsAre(c.heardThen[0], c.heardThen[1]));
    EXPECT_THAT(Frame(), IsEmpty());
  }
}

TEST_F(PhysicsSceneTest, EnablingAnOverlappingColliderAgainGivesANewEnter) {
  Target("Goal", {0, 0});
  Node& piece = Piece("Piece", {0, 0});
  ASSERT_THAT(Frame(), UnorderedElementsAre("Goal: Enter Piece", "Piece: Enter Goal"));
  auto* collider = piece.Get<Collider2D>();
  collider->SetEnabled(false);
  EXPECT_THAT(Frame(), IsEmpty());
  collider->SetEnabled(true);
  EXPECT_THAT(Frame(), UnorderedElementsAre("Goal: Enter Piece", "Piece: Enter Goal"));
  piece.SetActive(false);
  piece.SetActive(true);
  EXPECT_THAT(Frame(), UnorderedElementsAre("Goal: Enter Piece", "Piece: Enter Goal"));
}

TEST_F(PhysicsSceneTest, HandlersMayDestroyWhatTheyHearOf) {
  // The goal takes the first piece that arrives and destroys it with its collider; a second piece arriving in the same
  // step is still heard, and counted, because destruction waits for the end of the frame.
  Node& goal = Target("Goal", {0, 0});
  int taken = 0;
  goal.Get<TriggerJournal>()->onEnter = [&](Collider2D& other) {
    ++taken;
    other.Destroy();
    other.node().Destroy();
    other.node().Destroy();  // twice is harmless
  };
  Ref<Node> first = &Piece("First", {300, 0});
  Ref<Node> second = &Piece("Second", {300, 100});
  EXPECT_THAT(Frame(), IsEmpty());
  first->SetLocalPosition({0, 0, 0});
  second->SetLocalPosition({0, 20, 0});
  const Lines heard = Frame();
  EXPECT_EQ(taken, 2);
  EXPECT_THAT(heard, ::testing::IsSupersetOf(
                         {"Goal: Enter First", "Goal: Enter Second", "Goal: Exit First", "Goal: Exit Second"}));
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(PhysicsSceneTest, AHandlerThatDisablesItsOwnColliderHearsTheExitInTheSameDelivery) {
  Node& goal = Target("Goal", {0, 0});
  goal.Get<TriggerJournal>()->onEnter = [&](Collider2D&) { goal.Get<Collider2D>()->SetEnabled(false); };
  Piece("Piece", {0, 0});
  const Lines heard = Frame();
  EXPECT_THAT(heard, ::testing::Contains("Goal: Exit Piece"));
  EXPECT_THAT(heard, ::testing::Contains("Piece: Exit Goal"));
  EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(PhysicsSceneTest, StayComesOncePerFixedStep) {
  Target("Goal", {0, 0});
  Piece("Piece", {0, 0});
  Frame();
  journal.clear();
  // A long frame runs several fixed steps.
  scene.Update(Clock().fixedDeltaTime * 3);
  EXPECT_THAT(journal, ElementsAre("Goal: Stay Piece", "Piece: Stay Goal", "Goal: Stay Piece", "Piece: Stay Goal",
                                   "Goal: Stay Piece", "Piece: Stay Goal"));
}

TEST_F(PhysicsSceneTest, ATriggerChildOfABodyIsHeardOnItsNodeAndOnTheBodys) {
  // Lava below a moving body: the child's trigger moves with the body and both nodes hear its contacts.
  Node& body = Rect("Body", {0, 0}, {10, 10});
  body.Add<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
  Node& lava = Rect("Lava", {0, -100}, {40, 40}, &body);
  lava.Add<CircleCollider2D>().SetTrigger(true);
  auto* lavaCollider = lava.Get<Collider2D>();
  Target("Pool", {300, -100}, {20, 20});
  EXPECT_THAT(Frame(), IsEmpty());
  EXPECT_EQ(lavaCollider->attachedRigidbody(), body.Get<Rigidbody2D>());
  body.SetLocalPosition({300, 0, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("Lava: Enter Pool", "Body: Enter Pool", "Pool: Enter Lava"));
  // Without its body the child gets a static one of its own, which meets no static collider.
  journal.clear();
  body.Get<Rigidbody2D>()->Destroy();
  scene.EndFrame();
  EXPECT_THAT(journal, UnorderedElementsAre("Lava: Exit Pool", "Body: Exit Pool", "Pool: Exit Lava"));
  EXPECT_EQ(lavaCollider->attachedRigidbody(), nullptr);
  EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(PhysicsSceneTest, LayersByNumberAndNameDecideWhatMeets) {
  Scene::NameLayer(11, "WaterEffectLayer");
  Scene::NameLayer(12, "LavaEffectLayer");
  Node& water = Target("Water", {0, 0});
  water.SetLayer(11);
  Node& piece = Piece("Drop", {0, 0});
  piece.SetLayer(12);
  physics().SetLayersCollide(11, 12, false);
  EXPECT_THAT(Frame(), IsEmpty());
  // The layer changes at run time.
  piece.SetLayer(13);
  EXPECT_THAT(Frame(), UnorderedElementsAre("Water: Enter Drop", "Drop: Enter Water"));
  const LayerMask water11 = PhysicsSystem2D::LayerMaskOf({"WaterEffectLayer"});
  EXPECT_EQ(water11, LayerMask{1} << 11);
  EXPECT_TRUE(piece.Get<Collider2D>()->IsTouchingLayers(water11));
  EXPECT_FALSE(piece.Get<Collider2D>()->IsTouchingLayers(PhysicsSystem2D::LayerMaskOf({"LavaEffectLayer"})));
}

}  // namespace
}  // namespace tessarel
