// The love ball game on the fixture's two balls over a V (love-ball-world.yaml): lines drawn by a finger and baked
// into falling shapes, the start and reset of the balls, and the judging of a meeting and of a ball lost.
#include "levels/mechanics/world/love_ball.h"
#include "app/templates/level_template_fixture.h"
#include "core/ui/line_renderer.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/world_camera.h"

namespace tessarel::testing {
namespace {

class LoveBall : public LevelTemplateTest {
 protected:
  LoveBall() : level(Open<LoveBallBaseCellManager>("love-ball")) {}

  LoveBallGameController& game() { return *dynamic_cast<LoveBallGameController*>(level.worldController.Get()); }
  tessarel::Node& world() { return *game().twoDimWorld.Get(); }
  tessarel::Node& ball(bool male) { return *(male ? game().maleBall : game().femaleBall).Get(); }
  InputSystem& input() { return host->scene().System<InputSystem>(); }
  void Frame() { Wait(1 / drive::Runner::kFrameRate); }
  /// A screen point of the input plane's (x, y): the mirror is 500 wide for 20 units.
  static glm::vec2 Screen(glm::vec2 p) { return glm::vec2(540, 960) + p * 25.0f; }
  void Finger(FingerPhase phase, glm::vec2 p) {
    input().Feed(FingerEvent{phase, 1, Screen(p)});
    Frame();
  }
  std::vector<tessarel::Node*> Shapes() {
    std::vector<tessarel::Node*> shapes;
    world().ForEachChild([&](tessarel::Node& child) {
      if (child.name() == "MeshControlObject" && !child.IsDestroying()) shapes.push_back(&child);
    });
    return shapes;
  }
  std::size_t LinePoints() { return game().lineRendererComp.Get()->m_points->size(); }

  LoveBallBaseCellManager& level;
};

TEST_F(LoveBall, AStrokeGainsPointsOnlyForLongEnoughMovesInsideAndBakesIntoAFallingShape) {
  EXPECT_EQ(game().currentGameState, LoveBallGameController::LoveBallGameState::Drawing);
  EXPECT_EQ(game().ViewportLimits, glm::vec2(10, 10));
  EXPECT_EQ(ball(true).Get<CircleCollider2D>(), nullptr) << "the balls hang without colliders";

  // A line may start outside the limits; its first point is there twice, on the drawing plane.
  Finger(FingerPhase::Down, {-12, 1});
  ASSERT_NE(game().currentLine.Get(), nullptr);
  EXPECT_EQ(LinePoints(), 2u);
  EXPECT_NEAR(game().fingerPoints.back().y, 1 - LoveBallGameController::kDrawingPlaneDrop, 0.05f);
  Finger(FingerPhase::Move, {-11, 1});  // still outside
  EXPECT_EQ(LinePoints(), 2u);
  Finger(FingerPhase::Move, {-4, 1});
  // Measured from the last finger point, which lies 0.1 below the line's: 0.04 further down is too little.
  Finger(FingerPhase::Move, {-4, 0.96f});
  EXPECT_EQ(LinePoints(), 3u);
  EXPECT_EQ(game().fingerPoints.size(), 4u) << "each point adds two finger points";
  Finger(FingerPhase::Move, {4, 1});
  EXPECT_EQ(LinePoints(), 4u);

  Finger(FingerPhase::Up, {4, 1});
  EXPECT_EQ(game().currentLine.Get(), nullptr);
  const auto shapes = Shapes();
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(game().drawnMeshList.size(), 1u);
  auto* collider = shapes[0]->Get<PolygonCollider2D>();
  ASSERT_NE(collider, nullptr);
  EXPECT_GT(collider->pathCount(), 0u);
  const float startY = collider->bounds().min.y;
  Wait(0.3);
  EXPECT_LT(collider->bounds().min.y, startY - 0.2f) << "a drawn shape falls";
}

TEST_F(LoveBall, ATapBakesAShapeWithNothingToFallAndAFreshFingerDropsAnUnfinishedLine) {
  Finger(FingerPhase::Down, {0, 5});
  Finger(FingerPhase::Up, {0, 5});
  ASSERT_EQ(Shapes().size(), 1u);
  EXPECT_EQ(Shapes()[0]->Get<Rigidbody2D>(), nullptr) << "a line without area has no body to fall forever";

  Finger(FingerPhase::Down, {0, 5});
  Finger(FingerPhase::Move, {3, 5});
  tessarel::Node* unfinished = game().currentLine.Get();
  level.ResetGame();  // a reset while drawing keeps the line...
  EXPECT_EQ(game().currentLine.Get(), unfinished);
  EXPECT_TRUE(Shapes().empty());
  input().Feed(FingerEvent{FingerPhase::Down, 2, Screen({-3, 5})});  // ...and the next finger down replaces it
  Frame();
  EXPECT_NE(game().currentLine.Get(), nullptr);
  EXPECT_NE(game().currentLine.Get(), unfinished);
}

TEST_F(LoveBall, AThousandPointSelfCrossingScribbleBecomesOneShapeThatFallsOntoTheV) {
  Finger(FingerPhase::Down, {-8, 6});
  for (int i = 0; i < 1000; ++i) {
    input().Feed(FingerEvent{FingerPhase::Move, 1, Screen({-8 + 16 * float(i % 50) / 50, 6 - float(i % 7) * 0.3f})});
    Frame();
  }
  EXPECT_GT(LinePoints(), 900u);
  Finger(FingerPhase::Up, {0, 0});
  ASSERT_EQ(Shapes().size(), 1u);
  auto* collider = Shapes()[0]->Get<PolygonCollider2D>();
  ASSERT_NE(collider, nullptr);
  Wait(2);
  EXPECT_GT(collider->bounds().min.y, -73.4f - 4) << "it lies on the V";
}

TEST_F(LoveBall, StartedTwiceTheBallsKeepOneColliderEachAndMeetInTheV) {
  level.StartGame();
  level.StartGame();
  EXPECT_EQ(game().currentGameState, LoveBallGameController::LoveBallGameState::BallsInMotion);
  for (bool male : {true, false}) {
    EXPECT_EQ(ball(male).Get<Rigidbody2D>()->bodyType(), BodyType2D::Dynamic);
    EXPECT_EQ(ball(male).GetAll<CircleCollider2D>().size(), 1u);
  }
  Wait(2);
  EXPECT_EQ(reported, (std::vector<std::string>{"won"}));
  EXPECT_EQ(game().currentGameState, LoveBallGameController::LoveBallGameState::Finalized);
}

TEST_F(LoveBall, ABallLostBeyondTheLimitsFailsOnceAndPutsEverythingBack) {
  Node("").scene().Find("World/TwoDimWorld/Scene/V")->SetActive(false);
  Finger(FingerPhase::Down, {-2, 8});
  Finger(FingerPhase::Move, {2, 8});
  Finger(FingerPhase::Up, {2, 8});
  ASSERT_EQ(Shapes().size(), 1u);
  level.StartGame();
  Wait(3);
  EXPECT_EQ(reported, (std::vector<std::string>{"failed"}));
  EXPECT_EQ(game().currentGameState, LoveBallGameController::LoveBallGameState::Drawing);
  EXPECT_TRUE(Shapes().empty());
  for (bool male : {true, false}) {
    EXPECT_EQ(ball(male).Get<Rigidbody2D>()->bodyType(), BodyType2D::Static);
    EXPECT_TRUE(ball(male).GetAll<CircleCollider2D>().empty());
  }
  EXPECT_EQ(glm::vec2(ball(true).localPosition()), glm::vec2(-0.6f, 0));
  EXPECT_EQ(glm::vec2(ball(false).localPosition()), glm::vec2(0.6f, 0));
  // The world is filmed square for the mirror, and the texture goes with the level.
  auto texture = Node("Mirror").Get<ui::RawImage>()->renderTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), texture->height());
  Node("").Destroy();
  Frame();
  EXPECT_TRUE(texture->released());
}

}  // namespace
}  // namespace tessarel::testing
