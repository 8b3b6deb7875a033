// The roller maze: the board read from its picture, rolls to the next wall, painting, and the world's life.
#include "levels/mechanics/maze/roller_splat.h"
#include "app/templates/level_template_fixture.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/world_camera.h"

namespace tessarel::testing {
namespace {

using RollerState = RollerSplatGameController::RollerGameState;

TEST(RollerSplatMaze, CameraScalesWithTheLargestSide) {
  // 20 x 30 fits the default place; 41 x 30 needs twice the distance.
  EXPECT_EQ(MazeCameraPosition({0, 0, 0}, {20, 0, 0}, {21, 31}, 20, 30), glm::vec3(20, 0, 0));
  EXPECT_EQ(MazeCameraPosition({0, 0, 0}, {20, 0, 0}, {21, 31}, 41, 30), glm::vec3(40, 0, 0));
  EXPECT_EQ(MazeCameraPosition({2, 0, 0}, {20, 0, 0}, {21, 31}, 41, 30), glm::vec3(38, 0, 0));
  EXPECT_EQ(MazeCellPosition(0, 2, 4, 3, 1), glm::vec3(-1.5f, 0, 1));
  const std::uint8_t nearlyWhite[] = {255, 255, 254, 255};
  EXPECT_EQ(MazeKindOf(DefaultMazeColorMappings(), nearlyWhite), "");
}

class RollerSplat : public LevelTemplateTest {
 protected:
  explicit RollerSplat(const std::string& fixture = "maze") : level(Open<RollerSplatBaseCellManager>(fixture)) {}

  RollerSplatGameController& game() { return *static_cast<RollerSplatGameController*>(level.worldController.Get()); }
  void Swipe(glm::vec2 delta) {
    Finger finger;
    finger.startPosition = {540, 960};
    finger.position = finger.startPosition + delta;
    level.OnFingerSwipe(finger);
  }
  void RollOut() {
    for (int i = 0; i < 120 && game().currentGameState == RollerState::Rolling; ++i)
      Wait(1 / drive::Runner::kFrameRate);
  }

  RollerSplatBaseCellManager& level;
};

TEST_F(RollerSplat, TheBoardIsReadFromThePictureWithYUp) {
  ASSERT_NE(level.worldController.Get(), nullptr);
  EXPECT_EQ(game().width, 4);
  EXPECT_EQ(game().height, 3);
  EXPECT_EQ(game().currentLocation, glm::ivec2(0, 0));  // the bottom-left pixel
  EXPECT_EQ(game().remainingTileCount, 9);
  EXPECT_FALSE(game().roadMap[1][1]);
  EXPECT_TRUE(game().roadMap[0][0]);
  EXPECT_FALSE(game().tiles.contains({0, 0}));  // the start cell needs no painting
  // Camera: 5 / 21 > 4 / 31, so k = 5/21 of the way from the maze to its default place.
  const glm::vec3 camera = game().mazeCamera->localPosition();
  EXPECT_NEAR(camera.y, -2 + 5.0f / 21 * 22, 1e-4);
  EXPECT_EQ(level.worldInstance->parent(), nullptr);
}

TEST_F(RollerSplat, RollsToTheNextWallPaintingOnceAndWinsOnTheLastTile) {
  Swipe({0, -300});  // 'S' into the picture's edge: no roll
  Swipe({-300, 0});  // 'W' likewise
  EXPECT_EQ(game().currentGameState, RollerState::Idle);

  Swipe({300, 0});  // 'E' to (3, 0)
  EXPECT_EQ(game().currentGameState, RollerState::Rolling);
  Swipe({0, 300});  // ignored while rolling
  RollOut();
  EXPECT_EQ(game().currentLocation, glm::ivec2(3, 0));
  EXPECT_EQ(game().remainingTileCount, 6);
  Swipe({-300, 0});  // back over painted tiles
  RollOut();
  EXPECT_EQ(game().currentLocation, glm::ivec2(0, 0));
  EXPECT_EQ(game().remainingTileCount, 6);

  Swipe({0, 300});  // 'N' to (0, 2)
  RollOut();
  Swipe({300, 0});  // 'E' to (3, 2)
  RollOut();
  EXPECT_EQ(game().remainingTileCount, 1);
  EXPECT_TRUE(reported.empty());
  Swipe({0, -300});  // 'S' down the right side paints the last one
  RollOut();
  EXPECT_EQ(game().currentLocation, glm::ivec2(3, 0));
  EXPECT_EQ(game().currentGameState, RollerState::Finalized);
  EXPECT_EQ(reported, (std::vector<std::string>{"won"}));
  Swipe({-300, 0});
  EXPECT_EQ(game().currentGameState, RollerState::Finalized);
}

TEST_F(RollerSplat, ASlowFramePaintsEveryCellTheBallCrossed) {
  // A quarter of a second is two and a half cells: all three tiles up to the wall are painted, and no more.
  Swipe({300, 0});
  for (int i = 0; i < 4 && game().currentGameState == RollerState::Rolling; ++i) host->Frame(0.25);
  EXPECT_EQ(game().currentGameState, RollerState::Idle);
  EXPECT_EQ(game().currentLocation, glm::ivec2(3, 0));
  EXPECT_EQ(game().remainingTileCount, 6);
  for (int x = 1; x <= 3; ++x) EXPECT_FALSE(game().tiles.at({x, 0})->activeSelf()) << x;
  Swipe({0, 300});  // and up the right side in one frame of a third of a second
  host->Frame(1.0 / 3);
  host->Frame(1.0 / 3);
  EXPECT_EQ(game().currentLocation, glm::ivec2(3, 2));
  EXPECT_EQ(game().remainingTileCount, 4);
}

TEST_F(RollerSplat, TheCameraFilmsOntoThePictureThatCoversTheScreen) {
  // No mirror: the level shows what the world's camera films on a picture as large as the level itself, under its
  // own texts and buttons. A picture node without a rectangle would show it at no size at all.
  tessarel::Node* screen = Node("").Find("WorldScreen");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->SiblingIndex(), 0);
  const auto whole = ui::WorldBounds(Node(""));
  const auto shown = ui::WorldBounds(*screen);
  EXPECT_GT(whole.max.x - whole.min.x, 0);
  EXPECT_EQ(shown.min, whole.min);
  EXPECT_EQ(shown.max, whole.max);
  auto* camera = game().mazeCamera->Get<ui::WorldCamera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->Films());
  EXPECT_EQ(screen->Get<ui::RawImage>()->renderTexture(), camera->targetTexture);
}

TEST_F(RollerSplat, TheWorldIsHiddenAndDestroyedWithTheLevel) {
  const Ref<tessarel::Node> world = level.worldInstance;
  ASSERT_NE(Node("").Find("WorldScreen"), nullptr);
  Node("").SetActive(false);
  EXPECT_FALSE(world->activeSelf());
  Node("").SetActive(true);
  EXPECT_TRUE(world->activeSelf());
  Node("").Destroy();
  Wait(1 / drive::Runner::kFrameRate);
  EXPECT_EQ(world.Get(), nullptr);
}

class PaintedMaze : public RollerSplat {
 protected:
  PaintedMaze() : RollerSplat("maze-finale") {}
};

TEST_F(PaintedMaze, ARollIsHeardSettingOffAndArriving) {
  auto& roll = *Node("Roll").Get<AudioSourceComponent>();
  auto& stop = *Node("Stop").Get<AudioSourceComponent>();
  Swipe({0, -300});  // into the edge: no roll, no sound
  Wait(1 / drive::Runner::kFrameRate);
  EXPECT_FALSE(roll.IsPlaying());
  EXPECT_FALSE(stop.IsPlaying());
  Swipe({300, 0});
  EXPECT_TRUE(roll.IsPlaying());
  EXPECT_FALSE(stop.IsPlaying());
  RollOut();
  Wait(1 / drive::Runner::kFrameRate);
  EXPECT_TRUE(stop.IsPlaying());
}

TEST_F(PaintedMaze, TheClosingScenePlaysBeforeTheWin) {
  for (glm::vec2 swipe : {glm::vec2(300, 0), glm::vec2(-300, 0), glm::vec2(0, 300), glm::vec2(300, 0)}) {
    Swipe(swipe);
    RollOut();
  }
  Swipe({0, -300});  // the last tile
  RollOut();
  ASSERT_EQ(game().currentGameState, RollerState::Finalized);
  EXPECT_TRUE(reported.empty());
  EXPECT_FALSE(Node("Payoff/Cheer").activeSelf());
  Wait(0.4);
  EXPECT_TRUE(Node("Payoff/Cheer").activeSelf());
  EXPECT_TRUE(reported.empty());
  Wait(1);
  EXPECT_EQ(reported, (std::vector<std::string>{"won"}));
}

// The authoring copy of a board, and a block the game does not count.
using MazeParts = LevelTemplateTest;

TEST_F(MazeParts, AMazeCreatorBuildsTheBoardUnderItselfOnceAndOnlyWithAPicture) {
  Open<RollerSplatBaseCellManager>("maze-creator");
  tessarel::Node& model = Node("Model");
  auto& creator = *model.Get<MazeCreator>();
  EXPECT_FALSE(creator.generateNow);
  ASSERT_NE(creator.elementContainer.Get(), nullptr);
  EXPECT_EQ(creator.elementContainer.Get(), model.Find("Elements"));
  EXPECT_EQ(creator.tableContainer.Get(), model.Find("Table"));
  EXPECT_EQ(creator.elementContainer->ChildCount(), 12u);  // a block for every pixel, the ball's included
  EXPECT_EQ(creator.tableContainer->ChildCount(), 5u);     // the floor and four walls
  // Measured from the creator's own place: 5/21 of the way to the default position.
  const glm::vec3 m = model.localPosition();
  const glm::vec3 expected = m + 5.0f / 21 * (glm::vec3(2, 21, 0) - m);
  EXPECT_NEAR(glm::distance(Node("Camera").localPosition(), expected), 0, 1e-4);
  Wait(0.1);  // asked once, built once
  EXPECT_EQ(model.ChildCount(), 2u);

  tessarel::Node& blank = Node("Blank");
  EXPECT_TRUE(log.Contains("Maze cant be generated, no map is assigned."));
  EXPECT_EQ(blank.ChildCount(), 0u);
  EXPECT_FALSE(blank.Get<MazeCreator>()->generateNow);
}

TEST_F(MazeParts, ARollTileHidesOnlyWhenTheBallTouchesIt) {
  Open<PhysicsWorld3DRoot>("roll-tiles");
  tessarel::Node& tile = Node("Tile");
  const glm::vec3 at = tile.localPosition();
  Node("Stone").SetLocalPosition(at);
  Wait(0.1);
  EXPECT_TRUE(tile.activeSelf()) << "a body not tagged Player leaves it be";
  EXPECT_EQ(tile.localPosition(), at) << "nothing pushes it";
  Node("Stone").SetLocalPosition({-8, 0, 0});
  Node("Ball").SetLocalPosition(at + glm::vec3(0.5f, 0, 0));
  Wait(0.1);
  EXPECT_FALSE(tile.activeSelf());
}

}  // namespace
}  // namespace tessarel::testing
