// The roller splat maze: a ball rolls across a board of floor tiles until the next wall, painting every tile it rolls
// over; the maze is won when no tile is left. The board is built at start from a small picture, one pixel per cell.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/physics/scene/physics_3d.h"
#include "engine/render/color.h"
#include "engine/render/image.h"
#include "engine/ui/image.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel {

class AudioSourceComponent;
class Scene;
struct Finger;
namespace ui {
class RenderTexture;
class WorldCamera;
}  // namespace ui

/// The three kinds a maze picture's pixels stand for, by exact colour.
struct MazeColorMapping {
  Color color;
  std::string kind;
};

/// The default table: black "wall", magenta "player", white "tile".
std::vector<MazeColorMapping> DefaultMazeColorMappings();

/// The kind of a pixel by exact colour, or empty when it has none of the table's colours.
std::string MazeKindOf(const std::vector<MazeColorMapping>& mappings, const std::uint8_t* rgba);

/// The local position of cell (x, y) on a board of w x h cells, for a block of y scale s.
glm::vec3 MazeCellPosition(int x, int y, int w, int h, float s);

/// Camera placement: m + k (position - m), k = max((w + 1) / maxScale.x, (h + 1) / maxScale.y).
glm::vec3 MazeCameraPosition(glm::vec3 m, glm::vec3 defaultPosition, glm::vec2 maxScale, int w, int h);

/// The four block templates a board is built of.
struct MazeBlocks {
  TemplateName wall;
  TemplateName floor;
  TemplateName tile;
  TemplateName player;
};

/// One block built on a board cell, by the kind of its pixel.
struct MazeBlock {
  glm::ivec2 cell{0};
  std::string kind;
  Ref<Node> block;
};

/// Builds a board from a picture under `parent`, the same for the game and for the authoring copy: "Table" (the
/// floor and the four outer walls) first, then `placeCamera` (w, h), then "Elements" with one block per pixel of a
/// known colour at its cell (picture y runs up from the bottom row). Pixels of no known colour build nothing.
struct BuiltMaze {
  Node* table = nullptr;
  Node* elements = nullptr;
  std::vector<MazeBlock> blocks;
};
BuiltMaze BuildMazeBoard(Node& parent, const tessarel::Image& picture, const MazeBlocks& templates,
                         const std::vector<MazeColorMapping>& mappings,
                         const std::function<void(int, int)>& placeCamera);

/// The picture a maze names, or null (logging "Maze cant be generated, no map is assigned.") when it has none.
std::shared_ptr<const tessarel::Image> LoadMazePicture(Scene& scene, const ui::PictureSource& map);

/// Puts the camera node at MazeCameraPosition, or logs "Camera cant be positioned, it is not assigned." without one.
void PlaceMazeCamera(Node* camera, glm::vec3 m, glm::vec3 defaultPosition, glm::vec2 maxScale, int w, int h);

/// The world controller: builds the board from `map` and rolls the ball on each swipe.
///
/// The board's x is east and its z north, with y up; our world is right-handed, so a board seen from above with east
/// to the right has north toward the viewer unless `maze` is mirrored in z (scale [1, 1, -1]), as the maze levels do.
///
///   RollerSplatGameController: {mazeCamera: Camera, maze: Maze, wallUnitBlock: ./wall, floorUnitBlock: ./floor,
///                               tileUnitBlock: ./tile, playerUnit: ./ball, map: maze.png}
class RollerSplatGameController : public ThreeDimWorldControllerBase {
 public:
  enum class RollerGameState : std::int32_t { Idle = 0, Rolling = 1, Finalized = 2 };

  static void Describe(Type<RollerSplatGameController>& type);

  glm::vec3 mazeCameraDefaultPosition{20, 0, 0};
  glm::vec2 mazeMaxScale{21, 31};
  Ref<Node> mazeCamera;
  Ref<Node> maze;
  TemplateName wallUnitBlock;
  TemplateName floorUnitBlock;
  TemplateName tileUnitBlock;
  TemplateName playerUnit;
  float speed = 10;
  ui::PictureSource map;
  std::vector<MazeColorMapping> colorMappings = DefaultMazeColorMappings();
  std::vector<std::vector<bool>> roadMap;
  glm::ivec2 currentLocation{0};
  glm::ivec2 targetLocation{0};
  glm::vec3 realTargetLocation{0};
  float roadToGo = 0;
  char currentDirection = 0;
  int width = 0;
  int height = 0;
  Ref<Node> playerInstance;
  std::map<std::pair<int, int>, Ref<Node>> tiles;
  int remainingTileCount = 0;
  RollerGameState currentGameState = RollerGameState::Idle;

  void OnFingerDown(glm::vec2 fingerPosition) override;
  void OnFingerUp() override;
  void OnFingerDrag(glm::vec2 fingerPosition) override;
  void OnFingerTap(glm::vec2 fingerPosition) override;
  void OnFingerSwipe(char swipeDirection) override;

  /// Builds the board from a picture already read (rows bottom first is not assumed: y 0 is the picture's bottom).
  void Build(const tessarel::Image& picture);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  MazeBlocks Blocks() const { return {wallUnitBlock, floorUnitBlock, tileUnitBlock, playerUnit}; }
};

/// The authoring copy of the board: in the frame after `generateNow` is set, builds the board of `map` under its own
/// node ("Table" in `tableContainer`, "Elements" in `elementContainer`) and places `mazeCamera` as the game does,
/// measured from its own local position. It plays nothing: no road, no ball to roll, no tiles counted. Without a
/// picture it logs "Maze cant be generated, no map is assigned." and builds nothing.
///
///   MazeCreator: {generateNow: true, map: maze.png, mazeCamera: ../Camera, wallUnitBlock: ./wall, ...}
class MazeCreator : public Component {
 public:
  static void Describe(Type<MazeCreator>& type);

  bool generateNow = false;
  TemplateName wallUnitBlock;
  TemplateName floorUnitBlock;
  TemplateName tileUnitBlock;
  TemplateName playerUnit;
  Ref<Node> mazeCamera;
  ui::PictureSource map;
  glm::vec3 mazeCameraDefaultPosition{20, 0, 0};
  glm::vec2 mazeMaxScale{21, 31};
  std::vector<MazeColorMapping> colorMappings = DefaultMazeColorMappings();
  Ref<Node> tableContainer;
  Ref<Node> elementContainer;

 protected:
  void OnUpdate() override;
};

/// On a block of a board that the game does not count: hidden as soon as a body tagged "Player" (the ball) touches
/// it, through a 3-D trigger contact. The game's own tiles never carry it, since it counts only what it paints.
class RollTileController : public Component, public TriggerListener3D {
 public:
  static void Describe(Type<RollTileController>& type);

  void OnTriggerEnter3D(Rigidbody3D& other) override;
};

/// The cell manager of a maze level: creates the world at the scene root (no mirror), shows it with the level and
/// destroys it with the level, and passes swipes to the controller.
///
///   RollerSplatBaseCellManager: {threeDimWorldObject: ./world}
class RollerSplatBaseCellManager : public BaseCellManager {
 public:
  static void Describe(Type<RollerSplatBaseCellManager>& type);

  Ref<AudioSourceComponent> firstSfxSource;
  TemplateName threeDimWorldObject;
  Ref<Node> worldMirror;
  Ref<Node> worldInstance;
  Ref<ThreeDimWorldControllerBase> worldController;

  virtual void OnFingerSwipe(const Finger& finger);
  virtual void OnSuccess();
  virtual void OnFailure();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// What the world's camera films, shown full screen behind the level's own UI.
  std::shared_ptr<ui::RenderTexture> screen_;
};

/// A maze level with sounds and a closing scene of its own: a swipe that sets the ball rolling plays `rollSfxSource`,
/// its arrival at the wall `stopSfxSource`; when the last tile is painted, the effected object's transitions play
/// (after `finalTranstionStartTime`), and the level is reported won `finalTranstionEndTime` later, so the player sees
/// what the paint has made before the result comes up.
///
///   PaintedMazeCellManager: {threeDimWorldObject: ./world, effectedObject: Payoff, finalTranstionEndTime: 2,
///                            rollSfxSource: Sounds/Roll, stopSfxSource: Sounds/Stop}
class PaintedMazeCellManager final : public RollerSplatBaseCellManager {
 public:
  static void Describe(Type<PaintedMazeCellManager>& type);

  float finalTranstionStartTime = 0.3f;
  float finalTranstionEndTime = 2;
  Ref<Node> effectedObject;
  Ref<AudioSourceComponent> rollSfxSource;
  Ref<AudioSourceComponent> stopSfxSource;

  void OnFingerSwipe(const Finger& finger) override;
  void OnSuccess() override;

 protected:
  void OnUpdate() override;

 private:
  bool Rolling() const;

  Finale finale_;
  bool wasRolling_ = false;
};

}  // namespace tessarel
