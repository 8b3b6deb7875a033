/*
 * Turns a small picture into a maze board, rolls a ball across it on swipes and wins when the last
 * tile has been painted. The cell manager creates the world, shows its camera's picture behind the
 * level's UI and passes each swipe as a compass letter to the game controller, which finds the
 * stopping cell at once and then moves the ball there frame by frame. Winning travels back through
 * OnSuccessDelegate. The game and the authoring component share the same board builder and camera
 * placement, so both give the same layout.
 */
#include "levels/mechanics/maze/roller_splat.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/scene/audio_source_component.h"
#include "engine/input/fingers.h"
#include "engine/input/input_system.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/render/pictures.h"
#include "engine/render/screen_layout.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/render_system.h"
#include "engine/ui/world_camera.h"

namespace tessarel {

using GameState = RollerSplatGameController::RollerGameState;

std::vector<MazeColorMapping> DefaultMazeColorMappings() {
  return {{{0, 0, 0, 1}, "wall"}, {{1, 0, 1, 1}, "player"}, {{1, 1, 1, 1}, "tile"}};
}

// Reads four bytes and compares exactly, alpha included; the first matching entry wins. 0 and 255
// become exactly 0.0 and 1.0, so the default colours match reliably, but a pixel of 254 matches
// none of them. Pictures must therefore keep their colours unblended at the edges.
std::string MazeKindOf(const std::vector<MazeColorMapping>& mappings, const std::uint8_t* rgba) {
  const auto channel = [rgba](int i) { return static_cast<float>(rgba[i]) / 255.0f; };
  const Color pixel{channel(0), channel(1), channel(2), channel(3)};
  for (const auto& mapping : mappings)
    if (mapping.color == pixel) return mapping.kind;
  return {};
}

glm::vec3 MazeCellPosition(int x, int y, int w, int h, float s) {
  return {static_cast<float>(x) - static_cast<float>(w - 1) / 2.0f, (s - 1.0f) / 2.0f,
          static_cast<float>(y) - static_cast<float>(h - 1) / 2.0f};
}

glm::vec3 MazeCameraPosition(glm::vec3 m, glm::vec3 defaultPosition, glm::vec2 maxScale, int w, int h) {
  // The larger ratio wins, so the tighter dimension decides the distance. With a maxScale of 21 x
  // 31, a 20 x 30 board gives k = 1 and keeps the default position, while 41 x 30 gives 42 / 21 =
  // 2 and doubles the distance from m. Neither part of maxScale may be zero.
  const float k = std::max(static_cast<float>(w + 1) / maxScale.x, static_cast<float>(h + 1) / maxScale.y);
  return m + k * (defaultPosition - m);
}

namespace {

// Returns null for an unnamed template, so callers must check. A scale of 1 leaves the template's
// own scale in place, which the cell blocks rely on.
Node* PlaceBlock(const TemplateName& name, Node& parent, glm::vec3 position, glm::vec3 scale) {
  if (name.Empty()) return nullptr;
  Node& copy = parent.Adopt(TemplateLibrary::Instance().Instantiate(parent.scene(), name.name));
  copy.SetLocalPosition(position);
  if (scale != glm::vec3(1)) copy.SetLocalScale(scale);
  return &copy;
}

}  // namespace

std::shared_ptr<const tessarel::Image> LoadMazePicture(Scene& scene, const ui::PictureSource& map) {
  PictureResult picture;
  // An unnamed map skips the lookup and ends in the same error as a picture that cannot be had.
  if (!map.name.empty()) picture = scene.System<ui::RenderSystem>().pictures().Get(map.name, map.folder, 0, 0);
  if (picture) return picture.image;
  Log(LogSeverity::Error, "Maze cant be generated, no map is assigned.");
  return nullptr;
}

void PlaceMazeCamera(Node* camera, glm::vec3 m, glm::vec3 defaultPosition, glm::vec2 maxScale, int w, int h) {
  if (!camera) {
    Log(LogSeverity::Warning, "Camera cant be positioned, it is not assigned.");
    return;
  }
  camera->SetLocalPosition(MazeCameraPosition(m, defaultPosition, maxScale, w, h));
}

BuiltMaze BuildMazeBoard(Node& parent, const tessarel::Image& picture, const MazeBlocks& templates,
                         const std::vector<MazeColorMapping>& mappings,
                         const std::function<void(int, int)>& placeCamera) {
  const int w = picture.width;
  const int h = picture.height;
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  BuiltMaze built;
  Node& table = parent.AddChild("Table");
  built.table = &table;
  // The floor's top lies at -0.5, level with the underside of the cell blocks. On a 5 x 7 board
  // the side walls stand at x = 3 and -3, with their inner faces at 2.5 where the cells end, and
  // the end walls at z = 4 and -4 are 7 wide to close the corners.
  PlaceBlock(templates.floor, table, {0, -1.5f, 0}, {fw, 2, fh});
  PlaceBlock(templates.wall, table, {(fw + 1) / 2, -0.5f, 0}, {1, 2, fh + 1});
  PlaceBlock(templates.wall, table, {-(fw + 1) / 2, -0.5f, 0}, {1, 2, fh + 1});
  PlaceBlock(templates.wall, table, {0, -0.5f, (fh + 1) / 2}, {fw + 2, 2, 1});
  PlaceBlock(templates.wall, table, {0, -0.5f, -(fh + 1) / 2}, {fw + 2, 2, 1});

  if (placeCamera) placeCamera(w, h);

  Node& elements = parent.AddChild("Elements");
  built.elements = &elements;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      // Picture y runs up from the bottom row.
      std::string kind = MazeKindOf(mappings, picture.Row(h - 1 - y) + static_cast<std::size_t>(x) * 4);
      if (kind.empty()) continue;
      // A kind that is neither wall nor tile gets the player template, so a new kind in the table
      // needs its own case here.
      const TemplateName& block = kind == "wall" ? templates.wall : kind == "tile" ? templates.tile : templates.player;
      Node* copy = PlaceBlock(block, elements, {0, 0, 0}, glm::vec3(1));
      // Placed only now because the height depends on the copy's own y scale, which comes from its
      // template.
      if (copy) copy->SetLocalPosition(MazeCellPosition(x, y, w, h, copy->localScale().y));
      // Recorded even when no template made a block, so the cell's kind still reaches the caller.
      // The kind is moved away here and must not be read afterwards.
      built.blocks.push_back({{x, y}, std::move(kind), copy});
    }
  }
  return built;
}

// ---- world controller ----

void RollerSplatGameController::Describe(Type<RollerSplatGameController>& type) {
  // colorMappings is not registered with the other fields, so it keeps the default table unless
  // code changes it.
  type.Base<ThreeDimWorldControllerBase>();
  type.Field("mazeCameraDefaultPosition", &RollerSplatGameController::mazeCameraDefaultPosition);
  type.Field("mazeMaxScale", &RollerSplatGameController::mazeMaxScale);
  type.Field("mazeCamera", &RollerSplatGameController::mazeCamera);
  type.Field("maze", &RollerSplatGameController::maze);
  type.Field("wallUnitBlock", &RollerSplatGameController::wallUnitBlock);
  type.Field("floorUnitBlock", &RollerSplatGameController::floorUnitBlock);
  type.Field("tileUnitBlock", &RollerSplatGameController::tileUnitBlock);
  type.Field("playerUnit", &RollerSplatGameController::playerUnit);
  type.Field("speed", &RollerSplatGameController::speed);
  type.Field("map", &RollerSplatGameController::map);
}

void RollerSplatGameController::OnStart() {
  ThreeDimWorldControllerBase::OnStart();
  currentGameState = GameState::Idle;
  // The level template must hold the picture; without it there is no board to play on.
  if (const auto picture = LoadMazePicture(scene(), map)) Build(*picture);
}

void RollerSplatGameController::Build(const tessarel::Image& picture) {
  width = picture.width;
  height = picture.height;
  Node* board = maze.Get();
  // Without a maze node the board is built under the controller's own node.
  if (!board) board = &node();
  const BuiltMaze built = BuildMazeBoard(*board, picture, Blocks(), colorMappings, [&](int w, int h) {
    PlaceMazeCamera(mazeCamera.Get(), board->localPosition(), mazeCameraDefaultPosition, mazeMaxScale, w, h);
  });
  // Every cell starts as blocked, so a pixel of unknown colour, which builds nothing, stops the
  // ball just as a wall does.
  roadMap.assign(static_cast<std::size_t>(width), std::vector<bool>(static_cast<std::size_t>(height), false));
  tiles.clear();
  for (const MazeBlock& block : built.blocks) {
    const auto x = static_cast<std::size_t>(block.cell.x);
    const auto y = static_cast<std::size_t>(block.cell.y);
    // The player's starting cell is road but not a tile, so it is never counted for painting. If
    // several pixels are of the player kind, the last one in x, then y order becomes the ball.
    roadMap[x][y] = block.kind != "wall";
    if (block.kind == "tile") {
      tiles[{block.cell.x, block.cell.y}] = block.block;
    } else if (block.kind == "player") {
      playerInstance = block.block;
      currentLocation = block.cell;
    }
  }
  remainingTileCount = static_cast<int>(tiles.size());
}

// The maze is steered by swipes alone, so the other gestures are deliberately empty.
void RollerSplatGameController::OnFingerDown(glm::vec2) {}
void RollerSplatGameController::OnFingerUp() {}
void RollerSplatGameController::OnFingerDrag(glm::vec2) {}
void RollerSplatGameController::OnFingerTap(glm::vec2) {}

void RollerSplatGameController::OnFingerSwipe(char c) {
  // Swipes during a roll or after the win are dropped. An empty roadMap means no board was built,
  // and looking up a cell in it would run out of bounds.
  if (currentGameState != GameState::Idle || roadMap.empty()) return;
  currentDirection = c;
  targetLocation = currentLocation;
  const int cx = currentLocation.x;
  const int cy = currentLocation.y;
  auto road = [&](int x, int y) { return roadMap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; };
  switch (c) {
    case 'E':
      // Moves the target on while the next cell is road: from x = 2 with road up to 5 and a wall
      // at 6, it ends at 5. The bounds test must come before the road lookup, here and in the
      // other directions.
      for (int x = cx + 1; x < width && road(x, cy); ++x) targetLocation.x = x;
      break;
    case 'W':
      for (int x = cx - 1; x >= 0 && road(x, cy); --x) targetLocation.x = x;
      break;
    case 'N':
      for (int y = cy + 1; y < height && road(cx, y); ++y) targetLocation.y = y;
      break;
    case 'S':
      for (int y = cy - 1; y >= 0 && road(cx, y); --y) targetLocation.y = y;
      break;
    default:
      break;
  }
  // A wall right beside the ball or an unknown letter leaves the target unchanged, and the state
  // stays Idle.
  if (targetLocation == currentLocation) return;
  // The same centring as in MazeCellPosition, at the height it gives a block of y scale 1. Cells
  // are one unit apart, so roadToGo is also a distance in cells.
  realTargetLocation = {static_cast<float>(targetLocation.x) - static_cast<float>(width - 1) / 2.0f, 0,
                        static_cast<float>(targetLocation.y) - static_cast<float>(height - 1) / 2.0f};
  Node* ball = playerInstance.Get();
  roadToGo = ball ? glm::distance(ball->localPosition(), realTargetLocation) : 0.0f;
  currentGameState = GameState::Rolling;
}

void RollerSplatGameController::OnUpdate() {
  if (currentGameState != GameState::Rolling) return;
  Node* ball = playerInstance.Get();
  const float d = speed * Clock().deltaTime;
  if (ball) {
    const glm::vec3 at = ball->localPosition();
    const glm::vec3 to = realTargetLocation - at;
    const float left = glm::length(to);
    // Lands exactly on the target when the step would reach or pass it, which also keeps the
    // division away from a length of zero.
    ball->SetLocalPosition(left <= d || left == 0.0f ? realTargetLocation : at + to / left * d);
  }
  roadToGo -= d;
  // The whole cells still to go. advance moves the logical cell on until no more than n cells
  // separate it from the target. Rolling from x = 2 to 5, a first step of 0.5 leaves 2.5, so n = 2
  // and cell 3 is painted; a first step of 2.4 leaves 0.6, so n = 0 and cells 3, 4 and 5 are
  // painted in one frame.
  const int n = static_cast<int>(std::trunc(roadToGo));
  auto advance = [&] {
    if (currentLocation == targetLocation) return false;
    switch (currentDirection) {
      case 'E':
        if (n >= targetLocation.x - currentLocation.x) return false;
        ++currentLocation.x;
        return true;
      case 'W':
        if (n >= currentLocation.x - targetLocation.x) return false;
        --currentLocation.x;
        return true;
      case 'N':
        if (n >= targetLocation.y - currentLocation.y) return false;
        ++currentLocation.y;
        return true;
      case 'S':
        if (n >= currentLocation.y - targetLocation.y) return false;
        --currentLocation.y;
        return true;
      default:
        return false;
    }
  };
  // Every cell the ball has passed is painted, however long the frame: one cell a frame would leave tiles unpainted
  // behind a ball that crossed several cells in one slow frame.
  while (advance()) {
    auto found = tiles.find({currentLocation.x, currentLocation.y});
    if (found == tiles.end()) continue;
    // Painting a tile means hiding it. The active test keeps a tile from being counted twice when
    // the ball rolls over it again.
    if (Node* tile = found->second.Get(); tile && tile->activeSelf()) {
      tile->SetActive(false);
      --remainingTileCount;
    }
  }
  // Without a ball the roll counts as finished in its first frame, after the loop above has
  // painted its cells.
  const glm::vec3 now = ball ? ball->localPosition() : realTargetLocation;
  if (glm::distance(now, realTargetLocation) < 0.1f) {
    if (ball) ball->SetLocalPosition(realTargetLocation);
    currentLocation = targetLocation;
    if (remainingTileCount == 0) {
      // Set before the delegate is raised, so its listeners already find the game finalized.
      // Swipes need Idle, so none is accepted after this.
      currentGameState = GameState::Finalized;
      OnSuccessDelegate.Raise();
    } else {
      currentGameState = GameState::Idle;
    }
  }
}

TESSAREL_REGISTER(RollerSplatGameController);

// ---- cell manager ----

void RollerSplatBaseCellManager::Describe(Type<RollerSplatBaseCellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("firstSfxSource", &RollerSplatBaseCellManager::firstSfxSource);
  type.Field("threeDimWorldObject", &RollerSplatBaseCellManager::threeDimWorldObject);
  type.Field("worldMirror", &RollerSplatBaseCellManager::worldMirror);
}

void RollerSplatBaseCellManager::OnCreate() {
  // The base's creation hook is not run. The world is a scene root of its own, but this level owns it: it is shown
  // and hidden with the level and goes when the level goes.
  if (threeDimWorldObject.Empty()) return;
  Node* world = &node().Adopt(TemplateLibrary::Instance().Instantiate(scene(), threeDimWorldObject.name));
  world->SetParent(nullptr, false);
  worldInstance = world;
  worldController = world->Get<ThreeDimWorldControllerBase>();
  if (auto* controller = worldController.Get()) {
    // OnSuccess and OnFailure are virtual, so a derived level's override is reached through these
    // same bindings.
    controller->OnSuccessDelegate.Add(this, &RollerSplatBaseCellManager::OnSuccess);
    controller->OnFailureDelegate.Add(this, &RollerSplatBaseCellManager::OnFailure);
  }
  // No mirror: the camera's picture covers the screen, under the level's texts and buttons.
  auto* camera = world->GetInChildren<ui::WorldCamera>(true);
  if (!camera) return;
  screen_ = std::make_shared<ui::RenderTexture>(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight), true);
  camera->targetTexture = screen_;
  Node& shown = node().AddChild("WorldScreen");
  shown.MakeRect();
  shown.Stretch();
  shown.SetAsFirstSibling();
  auto& image = shown.Add<ui::RawImage>();
  // The picture covers the whole screen, so it is kept out of raycasts.
  image.SetRaycastTarget(false);
  image.SetRenderTexture(screen_);
}

void RollerSplatBaseCellManager::OnStart() {
  BaseCellManager::OnStart();
  if (auto* sfx = firstSfxSource.Get()) sfx->Play();
}

void RollerSplatBaseCellManager::OnEnable() {
  BaseCellManager::OnEnable();
  // The world is not a child of this node, so its active state has to be switched by hand here and
  // in OnDisable. The swipe handler is added and removed in the same pair, or a hidden level would
  // go on steering its ball.
  if (Node* world = worldInstance.Get()) world->SetActive(true);
  scene().System<InputSystem>().onFingerSwipe.Add(this, &RollerSplatBaseCellManager::OnFingerSwipe);
}

void RollerSplatBaseCellManager::OnDisable() {
  BaseCellManager::OnDisable();
  if (Node* world = worldInstance.Get()) world->SetActive(false);
  scene().System<InputSystem>().onFingerSwipe.Remove(this, &RollerSplatBaseCellManager::OnFingerSwipe);
}

void RollerSplatBaseCellManager::OnDestroy() {
  // The camera and the raw image share this texture, so dropping our pointer alone might not free
  // it; it is released explicitly.
  if (screen_) screen_->Release();
  if (Node* world = worldInstance.Get()) world->Destroy();
}

void RollerSplatBaseCellManager::OnFingerSwipe(const Finger& finger) {
  // Measured from where the finger first touched to where it is now. The letter U is not passed on
  // to the controller.
  const char letter = WorldSwipeLetter(finger.position - finger.startPosition);
  if (letter == 'U') return;
  if (auto* controller = worldController.Get()) controller->OnFingerSwipe(letter);
}

void RollerSplatBaseCellManager::OnSuccess() { ReportSuccess(); }

void RollerSplatBaseCellManager::OnFailure() { ReportFailure(); }

TESSAREL_REGISTER(RollerSplatBaseCellManager);

// ---- a maze level with a closing scene ----

void PaintedMazeCellManager::Describe(Type<PaintedMazeCellManager>& type) {
  type.Base<RollerSplatBaseCellManager>();
  type.Field("finalTranstionStartTime", &PaintedMazeCellManager::finalTranstionStartTime);
  type.Field("finalTranstionEndTime", &PaintedMazeCellManager::finalTranstionEndTime);
  type.Field("effectedObject", &PaintedMazeCellManager::effectedObject);
  type.Field("rollSfxSource", &PaintedMazeCellManager::rollSfxSource);
  type.Field("stopSfxSource", &PaintedMazeCellManager::stopSfxSource);
}

bool PaintedMazeCellManager::Rolling() const {
  const auto* game = dynamic_cast<const RollerSplatGameController*>(worldController.Get());
  return game && game->currentGameState == GameState::Rolling;
}

// Compares the state before and after the base has handled the swipe, so the sound plays only when
// this swipe started a roll, not for one against a wall or during a roll.
void PaintedMazeCellManager::OnFingerSwipe(const Finger& finger) {
  const bool before = Rolling();
  RollerSplatBaseCellManager::OnFingerSwipe(finger);
  if (before || !Rolling()) return;
  wasRolling_ = true;
  if (auto* sfx = rollSfxSource.Get()) sfx->Play();
}

void PaintedMazeCellManager::OnUpdate() {
  // The world runs its frame before or after this one; either way the arrival is heard within a frame.
  if (!wasRolling_ || Rolling()) return;
  wasRolling_ = false;
  if (auto* sfx = stopSfxSource.Get()) sfx->Play();
}

// Replaces the base's immediate report: the win is left to the finale, so it is not announced the
// moment the last tile is painted.
void PaintedMazeCellManager::OnSuccess() {
  finale_.Play(*this, finalTranstionStartTime, effectedObject, finalTranstionEndTime);
}

TESSAREL_REGISTER(PaintedMazeCellManager);

// ---- the authoring copy of a board, and blocks the game does not count ----

void MazeCreator::Describe(Type<MazeCreator>& type) {
  type.Field("generateNow", &MazeCreator::generateNow);
  type.Field("wallUnitBlock", &MazeCreator::wallUnitBlock);
  type.Field("floorUnitBlock", &MazeCreator::floorUnitBlock);
  type.Field("tileUnitBlock", &MazeCreator::tileUnitBlock);
  type.Field("playerUnit", &MazeCreator::playerUnit);
  type.Field("mazeCamera", &MazeCreator::mazeCamera);
  type.Field("map", &MazeCreator::map);
  type.Field("mazeCameraDefaultPosition", &MazeCreator::mazeCameraDefaultPosition);
  type.Field("mazeMaxScale", &MazeCreator::mazeMaxScale);
}

void MazeCreator::OnUpdate() {
  if (!generateNow) return;
  // Cleared before the picture is loaded, so a missing map logs its error once per request and not
  // on every frame.
  generateNow = false;
  const auto picture = LoadMazePicture(scene(), map);
  if (!picture) return;
  const BuiltMaze built = BuildMazeBoard(
      node(), *picture, {wallUnitBlock, floorUnitBlock, tileUnitBlock, playerUnit}, colorMappings, [&](int w, int h) {
        PlaceMazeCamera(mazeCamera.Get(), node().localPosition(), mazeCameraDefaultPosition, mazeMaxScale, w, h);
      });
  tableContainer = built.table;
  elementContainer = built.elements;
}

TESSAREL_REGISTER(MazeCreator);

void RollTileController::Describe(Type<RollTileController>&) {}

// Must not sit on a tile the game counts: the controller lowers remainingTileCount only for tiles
// it finds active, so one hidden here first would stay in the count and the maze could not be won.
void RollTileController::OnTriggerEnter3D(Rigidbody3D& other) {
  if (other.node().tag() == "Player") node().SetActive(false);
}

TESSAREL_REGISTER(RollTileController);

}  // namespace tessarel
