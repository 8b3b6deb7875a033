// Story chapter 13, the lava gap: a rock hangs still over the lava; the player draws one line, which turns into a
// solid ledge when the finger is lifted, and the rock falls. It must come to rest in the hollow and stay there; a
// rock that rests anywhere else or leaves the scene fails, and the game is set up again for another line.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/enum_names.h"
#include "levels/mechanics/story/world_screen.h"
#include "levels/mechanics/world/love_ball.h"
#include "levels/mechanics/world/three_dim_world.h"

namespace tessarel {

class AdditiveUILineRenderer;
class QzLevel13CellManager;
class QzLevel13TargetController;

/// The world's controller. Finger positions on the world's input plane, p (within the limits of 10), become drawing
/// points (p.x, p.y - 73.4) in the plane of `twoDimWorld`, where the line is drawn 60 units in front (z = 60). A line
/// starts only at a press within the limits; a tap there is a line too, and drops the rock.
class QzLevel13GameController : public LineDrawingWorldController {
 public:
  static void Describe(Type<QzLevel13GameController>& type);

  /// Drawing, then the rock falling, then settled for good.
  enum class LoveBallGameState { None = 0, Drawing = 1, BallsInMotion = 2, Finalized = 3 };

  static constexpr float kDrawingPlaneShift = 73.4f;
  static constexpr float kDrawingPlaneDepth = 60;
  static constexpr float kJudgedBorder = 1.1f;

  Ref<Node> rockObject;
  Ref<Node> lavaObject;
  Ref<QzLevel13TargetController> targetController;
  glm::vec3 rockInitialLocation{0};
  glm::quat rockInitialRotation{1, 0, 0, 0};
  glm::vec3 rockLastLocation{0};
  LoveBallGameState currentGameState = LoveBallGameState::None;
  float FailTimer = 1;
  Ref<QzLevel13CellManager> cellManager;

  bool isRockStuckAtTarget() const;

  void OnFingerDown(glm::vec2 fingerPosition) override;
  void OnFingerUp() override;
  void OnFingerDrag(glm::vec2 fingerPosition) override;
  void OnFingerTap(glm::vec2 fingerPosition) override;

  /// The drawing point of the last finger position.
  glm::vec2 DrawingPoint() const;
  /// A new line at the last finger position's drawing point.
  void CreateLine();
  /// One more point where the finger has moved far enough inside the limits.
  void UpdateLine(glm::vec2 drawingPoint);
  /// Turns the line into a static shape with a collider along its outline, then starts the game.
  void BakeMeshFromLine(ui::WorldCamera* camera);
  void StartGame();
  /// Back to drawing with the rock still at its start; nothing once the rock has settled in the hollow.
  void ResetGame();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  Routine FinalTransitions();
  void Fail();
};

/// The hollow: a trigger that notices the rock (tagged "Target") and reports it settled after a second of contact.
/// The first contact of the level counts at once (its timer starts at 0).
class QzLevel13TargetController : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<QzLevel13TargetController>& type);

  bool IsRockAtTarget = false;
  bool IsRockStuckAtTarget = false;
  float StuckTimer = 0;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

/// The level: the world base with the closing of the chapter.
///
///   QzLevel13CellManager: {threeDimWorldObject: ./world, worldMirror: Stage/Mirror, rockObject: Stage/Mirror/Rock}
class QzLevel13CellManager : public ThreeDimWorldBaseCellManager {
 public:
  static void Describe(Type<QzLevel13CellManager>& type);

  /// The rock in the level's own layout, which takes the world rock's rotation at the end.
  Ref<Node> rockObject;

  /// The template's reset control.
  void Reset();
  /// The level's own transitions in order (at least five): the first three at once, the fourth 0.5 s later, the
  /// fifth 1.5 s later, then the win.
  void StartFinalTransitions();
  /// A failure of the rock's game, reported as the level's.
  void ReportRockFailure() { ReportFailure(); }
  /// Frees the world's picture.
  void ReleaseResources() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Routine Closing();
  WorldScreen screen_;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::QzLevel13GameController::LoveBallGameState,
                    {tessarel::QzLevel13GameController::LoveBallGameState::None, "None"},
                    {tessarel::QzLevel13GameController::LoveBallGameState::Drawing, "Drawing"},
                    {tessarel::QzLevel13GameController::LoveBallGameState::BallsInMotion, "BallsInMotion"},
                    {tessarel::QzLevel13GameController::LoveBallGameState::Finalized, "Finalized"});
