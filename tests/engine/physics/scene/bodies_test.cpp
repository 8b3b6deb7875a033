#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/scene/physics_scene_fixture.h"

namespace tessarel {
namespace {

// A world of +-10 units shown 50 pixels to the unit in the middle of the canvas, with a floor at y = -5.
class WorldTest : public PhysicsSceneTest {
 protected:
  void SetUp() override {
    PhysicsSceneTest::SetUp();
    world.SetLocalPosition({540, 960, 0});
    world.SetLocalScale({50, 50, 1});
    world.Add<PhysicsWorldRoot>();
    floor.SetLocalPosition({0, -5, 0});
    floor.Add<BoxCollider2D>().SetSize(glm::vec2(20, 1));
  }

  Node& Ball(glm::vec2 at) {
    Node& ball = world.AddChild("Ball");
    ball.SetLocalPosition({at, 0});
    ball.Add<Rigidbody2D>();
    ball.Add<CircleCollider2D>();
    return ball;
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += Clock().fixedDeltaTime) Frame();
  }

  Node& world = scene.CreateRoot("World");
  Node& floor = world.AddChild("Floor");
};

TEST_F(WorldTest, ADynamicBallFallsOntoTheFloorAndItsNodeFollows) {
  Node& ball = Ball({0, 5});
  Run(0.5f);
  const float fallen = ball.localPosition().y;
  EXPECT_LT(fallen, 5 - 0.5f * 9.81f * 0.2f) << "falls under gravity in world units";
  Run(3);
  // At rest on the floor's top (-4.5), in world units, and in canvas pixels through the root's placement.
  EXPECT_NEAR(ball.localPosition().y, -4.0f, 0.05f);
  EXPECT_NEAR(ball.WorldPosition().y, 960 - 4.0f * 50, 2.5f);
  EXPECT_NEAR(ball.WorldPosition().x, 540, 0.5f);
  EXPECT_LT(glm::length(ball.Get<Rigidbody2D>()->velocity()), 0.05f);
}

TEST_F(WorldTest, ABallAtRestSleepsUnlessItNeverSleeps) {
  Node& sleeper = Ball({-2, -4});
  Node& drop = world.AddChild("Drop");
  drop.SetLocalPosition({2, -4, 0});
  drop.Add<Rigidbody2D>().SetNeverSleeps(true);
  drop.Add<CircleCollider2D>();
  Run(3);
  EXPECT_FALSE(sleeper.Get<Rigidbody2D>()->IsAwake());
  EXPECT_TRUE(drop.Get<Rigidbody2D>()->IsAwake());
}

TEST_F(WorldTest, MovingADynamicNodeByHandPutsItsBodyThere) {
  Node& ball = Ball({0, 5});
  auto& body = *ball.Get<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetVelocity({1, 0});
  Run(1);
  EXPECT_NEAR(ball.localPosition().x, 1, 0.05f);
  ball.SetLocalPosition({-3, 2, 0});
  Frame();
  EXPECT_NEAR(body.position().x, -3 + 0.02f, 1e-3f) << "put there, keeping its velocity";
  EXPECT_NEAR(body.position().y, 2, 1e-3f);
  EXPECT_NEAR(ball.localPosition().x, body.position().x, 1e-3f);
}

TEST_F(WorldTest, ForcesDragAndTypesAct) {
  Node& ball = Ball({0, 0});
  auto& body = *ball.Get<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetMass(2);
  // A one-step force of 100 on a mass of 2 gives 50 * 0.02 = 1 unit per second.
  body.AddForce({100, 0});
  Frame();
  EXPECT_NEAR(body.velocity().x, 1, 1e-3f);
  body.AddForce({0, 2}, ForceMode2D::Impulse);
  EXPECT_NEAR(body.velocity().y, 1, 1e-3f);
  body.SetDrag(10);
  Run(1);
  EXPECT_LT(glm::length(body.velocity()), 0.01f);
  // Static: it stays where its node is.
  body.SetBodyType(BodyType2D::Static);
  body.SetGravityScale(1);
  const glm::vec3 at = ball.localPosition();
  Run(0.5f);
  EXPECT_EQ(ball.localPosition(), at);
}

TEST_F(WorldTest, WorldsDoNotMeetTheCanvasAndQueriesTakeTheirUnits) {
  // A canvas piece over the world's floor, in pixels, meets nothing in the world.
  Node& floorTarget = floor;
  floorTarget.Get<Collider2D>()->SetTrigger(true);
  floorTarget.Add<TriggerJournal>().journal = &journal;
  Piece("Piece", {540, 960 - 5 * 50});
  EXPECT_THAT(Frame(), ::testing::IsEmpty());
  ColliderFilter2D inWorld;
  inWorld.world = world.Get<PhysicsWorldRoot>();
  EXPECT_EQ(physics().OverlapPoint({5, -5}, inWorld), floor.Get<Collider2D>());
  EXPECT_EQ(physics().OverlapPoint({5, -5}), nullptr);
  EXPECT_NE(physics().OverlapPoint({540, 960 - 5 * 50}), nullptr);
  // Without its root the floor joins the canvas, in pixels, and meets the piece.
  world.Get<PhysicsWorldRoot>()->SetEnabled(false);
  EXPECT_EQ(physics().OverlapPoint({540 + 5 * 50, 960 - 5 * 50}), floor.Get<Collider2D>());
  EXPECT_THAT(Frame(), ::testing::UnorderedElementsAre("Floor: Enter Piece", "Piece: Enter Floor"));
}

TEST_F(PhysicsSceneTest, TheNodesScaleAndRectangleShapeItsCollider) {
  struct Case {
    glm::vec3 scale;
    glm::vec2 point;
    bool inside;
  };
  // A 100 x 100 box at the origin.
  const Case cases[] = {
      {{1, 1, 1}, {45, 0}, true},     {{1, 1, 1}, {70, 0}, false}, {{2, 1, 1}, {70, 0}, true},
      {{0.5f, 1, 1}, {45, 0}, false}, {{1, 3, 1}, {0, 140}, true}, {{1, 1, 0}, {45, 45}, true},
      {{-1, 1, 1}, {45, 0}, true},    {{0, 1, 1}, {1, 0}, false},
  };
  Node& parent = scene.CreateRoot("Parent");
  Node& box = Rect("Box", {0, 0}, {100, 100}, &parent);
  auto& collider = box.Add<BoxCollider2D>();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scale.x << "," << c.scale.y << "," << c.scale.z << " at " << c.point.x << ","
                                      << c.point.y);
    // The same whether the node or its parent is scaled.
    box.SetLocalScale(c.scale);
    Frame();
    EXPECT_EQ(collider.OverlapPoint(c.point), c.inside);
    box.SetLocalScale({1, 1, 1});
    parent.SetLocalScale(c.scale);
    Frame();
    EXPECT_EQ(collider.OverlapPoint(c.point), c.inside);
    parent.SetLocalScale({1, 1, 1});
  }
  // The rectangle's size and a pivot off centre carry the box too.
  box.SetSize({300, 100});
  box.SetPivot({0, 0.5f});
  Frame();
  EXPECT_TRUE(collider.OverlapPoint({280, 0}));
  EXPECT_FALSE(collider.OverlapPoint({-10, 0}));
  // A circle takes the larger of its axes' scales.
  Node& ball = Rect("Ball", {0, 300}, {100, 100});
  auto& circle = ball.Add<CircleCollider2D>();
  EXPECT_FALSE(circle.OverlapPoint({0, 380}));
  ball.SetLocalScale({1, 2, 1});
  Frame();
  EXPECT_TRUE(circle.OverlapPoint({0, 380}));
  EXPECT_TRUE(circle.OverlapPoint({80, 300}));
}

TEST_F(PhysicsSceneTest, PointQueriesFindButtonsUnderAPoint) {
  Node& play = Rect("Play", {540, 900}, {300, 120});
  play.Add<BoxCollider2D>();
  Node& shop = Rect("Shop", {540, 700}, {300, 120});
  shop.Add<BoxCollider2D>().SetTrigger(true);
  shop.SetLayer(5);
  Node& hidden = Rect("Hidden", {540, 700}, {300, 120});
  hidden.Add<BoxCollider2D>();
  hidden.SetActive(false);
  Frame();

  EXPECT_EQ(physics().OverlapPoint({600, 920}), play.Get<Collider2D>());
  EXPECT_EQ(physics().OverlapPoint({600, 700}), shop.Get<Collider2D>()) << "an inactive button is not there";
  EXPECT_EQ(physics().OverlapPoint({100, 100}), nullptr);
  ColliderFilter2D solidOnly;
  solidOnly.triggers = false;
  EXPECT_EQ(physics().OverlapPoint({600, 700}, solidOnly), nullptr);
  ColliderFilter2D defaultLayer;
  defaultLayer.layers = PhysicsLayers::Bit(0);
  EXPECT_EQ(physics().OverlapPoint({600, 700}, defaultLayer), nullptr);

  const auto hits = physics().OverlapPointAll({600, 700});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].point, glm::vec2(600, 700));
  EXPECT_NEAR(hits[0].bounds.min.x, 390, 1.5f);
  EXPECT_NEAR(hits[0].bounds.max.y, 760, 1.5f);

  // A circle filtered by tag, as game code filters.
  shop.SetTag("Questions");
  const auto tagged =
      physics().OverlapCircle({540, 800}, 150, {}, [](Collider2D& c) { return c.node().tag() == "Questions"; });
  ASSERT_EQ(tagged.size(), 1u);
  EXPECT_EQ(tagged[0].collider, shop.Get<Collider2D>());
}

TEST_F(PhysicsSceneTest, APolygonMadeAtRunTimeTakesPartAtOnce) {
  Node& zone = Rect("Zone", {0, 0}, {10, 10});
  auto& polygon = zone.Add<PolygonCollider2D>();
  polygon.SetTrigger(true);
  EXPECT_FALSE(polygon.OverlapPoint({50, 10}));
  // A concave U of two outlines drawn at run time; the gap between its arms is outside.
  polygon.SetPaths({{{0, 0}, {100, 0}, {100, 100}, {80, 100}, {80, 20}, {20, 20}, {20, 100}, {0, 100}},
                    {{200, 0}, {220, 0}, {220, 20}, {200, 20}}});
  EXPECT_TRUE(polygon.OverlapPoint({10, 90}));
  EXPECT_FALSE(polygon.OverlapPoint({50, 60}));
  EXPECT_TRUE(polygon.OverlapPoint({210, 10}));
  Node& piece = Piece("Piece", {50, 60}, {10, 10});
  EXPECT_THAT(Frame(), ::testing::IsEmpty());
  piece.SetLocalPosition({90, 60, 0});
  EXPECT_THAT(Frame(), ::testing::UnorderedElementsAre("Zone: Enter Piece", "Piece: Enter Zone"));
}

}  // namespace
}  // namespace tessarel
