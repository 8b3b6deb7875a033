/*
 * Runs the lava level as three cooperating components. The game controller moves from drawing to
 * the falling rock when the line is baked, and from there either back to drawing on a failure or
 * on to its final state. The hollow's trigger only keeps flags about contact; the controller reads
 * them once the rock has stopped moving. The level films the world, links itself to the controller
 * when it starts, and turns the outcome into a reported failure or the closing and success.
 */
#include "levels/mechanics/story/qz_level13.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/logging/extensions.h"
#include "core/ui/line_renderer.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/world_camera.h"
#include "levels/mechanics/world/love_ball.h"

namespace tessarel {

namespace {

constexpr float kMovedDistance = 0.1f;
constexpr float kFadeSeconds = 0.5f;
constexpr const char* kRockTag = "Target";
constexpr int kScreenSide = 1024;

// Replaces the whole colour, so any tint on the graphic becomes white. A missing node or graphic
// is ignored.
void SetAlpha(Node* node, float alpha) {
  if (!node) return;
  if (auto* sprite = node->Get<ui::Graphic>()) sprite->SetColor({1, 1, 1, alpha});
}

}  // namespace

// The rock's game --------------------------------------------------------------------------------------------------

void QzLevel13GameController::Describe(Type<QzLevel13GameController>& type) {
  type.Base<LineDrawingWorldController>();
  type.Field("rockObject", &QzLevel13GameController::rockObject);
  type.Field("lavaObject", &QzLevel13GameController::lavaObject);
  type.Field("targetController", &QzLevel13GameController::targetController);
}

bool QzLevel13GameController::isRockStuckAtTarget() const {
  const auto* target = targetController.Get();
  return target && target->IsRockStuckAtTarget;
}

void QzLevel13GameController::OnCreate() {
  currentGameState = LoveBallGameState::None;
  // The starting pose is stored here because every reset puts the rock back to it.
  if (Node* rock = rockObject.Get()) {
    rockInitialLocation = rock->localPosition();
    rockInitialRotation = rock->localRotation();
  }
  rockLastLocation = rockInitialLocation;
  drawnMeshList.clear();
  currentGameState = LoveBallGameState::Drawing;
  ViewportLimits = {10, 10};
  TablePosition = {60, 0};
}

// For example, a finger at (2, 3.4) on the input plane draws at (2, -70).
glm::vec2 QzLevel13GameController::DrawingPoint() const {
  return {TranslatedTouchPosition.x, TranslatedTouchPosition.y - kDrawingPlaneShift};
}

void QzLevel13GameController::OnFingerDown(glm::vec2 fingerPosition) {
  // While the rock falls or after it has settled, a press goes no further, so no second line can
  // begin.
  if (currentGameState != LoveBallGameState::Drawing) return;
  // Must come before the limit check and CreateLine: both read the touch state, which this class
  // never sets itself.
  ThreeDimWorldControllerBase::OnFingerDown(fingerPosition);
  // Every finger on the screen reaches the world: one pressing the level's reset control or the game's hint button,
  // outside the drawing, must not drop the rock and fail the level.
  if (!IsInputInsideLimits) return;
  CreateLine();
}

void QzLevel13GameController::OnFingerUp() {
  ThreeDimWorldControllerBase::OnFingerUp();
  // Without a line, as after a press outside the limits, lifting the finger leaves the rock
  // hanging.
  if (currentLine.Get()) BakeMeshFromLine(cam.Get());
}

void QzLevel13GameController::OnFingerDrag(glm::vec2 fingerPosition) {
  ThreeDimWorldControllerBase::OnFingerDrag(fingerPosition);
  UpdateLine(DrawingPoint());
}

// Left empty because the press and the lift already draw and bake the line of a tap.
void QzLevel13GameController::OnFingerTap(glm::vec2 /*fingerPosition*/) {}

void QzLevel13GameController::CreateLine() { StartDrawnLine(DrawingPoint()); }

void QzLevel13GameController::UpdateLine(glm::vec2 drawingPoint) { ExtendDrawnLine(drawingPoint); }

void QzLevel13GameController::BakeMeshFromLine(ui::WorldCamera* /*camera*/) {
  // The camera films the world straight on, so the line's own triangles are what it sees of the line.
  BakeDrawnLine(BodyType2D::Static);
  // The ledge has to be baked before the rock is released, or the rock would start falling with
  // nothing under it.
  StartGame();
}

void QzLevel13GameController::StartGame() {
  if (Node* rock = rockObject.Get())
    if (auto* body = rock->Get<Rigidbody2D>()) body->SetBodyType(BodyType2D::Dynamic);
  currentGameState = LoveBallGameState::BallsInMotion;
}

void QzLevel13GameController::ResetGame() {
  // Once settled, the closing is running, and the reset control must not pull the rock out of it.
  if (currentGameState == LoveBallGameState::Finalized) return;
  currentGameState = LoveBallGameState::Drawing;
  FailTimer = 1;
  ClearDrawnShapes();
  if (Node* rock = rockObject.Get()) {
    if (auto* body = rock->Get<Rigidbody2D>()) {
      // Speed and spin are cleared so that the next release starts from rest and does not carry on
      // the last fall.
      body->SetVelocity({0, 0});
      body->SetAngularVelocity(0);
      body->SetBodyType(BodyType2D::Static);
    }
    rock->SetLocalPosition(rockInitialLocation);
    rock->SetLocalRotation(rockInitialRotation);
  }
}

// Judges the falling rock. Leaving the limits fails at once; inside them, nothing is decided until
// the rock has kept within 0.1 of its reference point for a second.
void QzLevel13GameController::OnUpdate() {
  if (currentGameState != LoveBallGameState::BallsInMotion) return;
  Node* rock = rockObject.Get();
  if (!rock) return;
  const glm::vec3 at = rock->localPosition();
  if (IsObjectInsideLimits(at, kJudgedBorder)) {
    // The reference point moves only when the rock has gone far enough, so slow creeping adds up:
    // at 0.03 a frame, the fourth frame reaches 0.12 and restarts the timer. Depth is left out of
    // the distance.
    if (glm::distance(glm::vec2(at), glm::vec2(rockLastLocation)) > kMovedDistance) {
      FailTimer = 1;
      rockLastLocation = at;
      return;
    }
    FailTimer -= Clock().deltaTime;
    // Zero still waits. With frames of 0.25 s the timer reads 0 after four and the fifth one
    // decides. If the rock then rests outside the hollow, control drops through to Fail.
    if (FailTimer >= 0) return;
    if (isRockStuckAtTarget()) {
      if (auto* level = cellManager.Get()) level->StartFinalTransitions();
      Run(FinalTransitions());
      // Stops further judging, so the closing starts only once, and makes ResetGame do nothing
      // from now on.
      currentGameState = LoveBallGameState::Finalized;
      return;
    }
  }
  Fail();
}

void QzLevel13GameController::Fail() {
  // The link is null until the level has started; the game is set up again either way.
  if (auto* level = cellManager.Get()) level->ReportRockFailure();
  ResetGame();
}

Routine QzLevel13GameController::FinalTransitions() {
  float t = 0;
  float f = 0;
  while (f < 1) {
    t += Clock().deltaTime;
    f = t / kFadeSeconds;
    // After 0.1 s, f is 0.2 and alpha 0.8. The last frame usually overshoots 1, and the max keeps
    // alpha from going negative.
    SetAlpha(rockObject.Get(), std::max(0.0f, 1 - f));
    SetAlpha(lavaObject.Get(), std::max(0.0f, 1 - f));
    co_await NextFrame{};
  }
  SetAlpha(rockObject.Get(), 0);
  SetAlpha(lavaObject.Get(), 0);
}

TESSAREL_REGISTER(QzLevel13GameController);

// The hollow -------------------------------------------------------------------------------------------------------

void QzLevel13TargetController::Describe(Type<QzLevel13TargetController>& type) {
  type.Field("IsRockAtTarget", &QzLevel13TargetController::IsRockAtTarget);
  type.Field("IsRockStuckAtTarget", &QzLevel13TargetController::IsRockStuckAtTarget);
  type.Field("StuckTimer", &QzLevel13TargetController::StuckTimer);
}

void QzLevel13TargetController::OnTriggerEnter2D(Collider2D& other) {
  if (other.node().tag() == kRockTag) IsRockAtTarget = true;
}

void QzLevel13TargetController::OnTriggerStay2D(Collider2D& other) {
  if (other.node().tag() != kRockTag || IsRockStuckAtTarget) return;
  // Counts in physics steps, matching the trigger callbacks. From a timer of 1, steps of 0.02 s
  // need about fifty contacts; from the initial 0, the first step is enough. The flag alone does
  // not win, as the controller also waits for the rock to lie still.
  StuckTimer -= Clock().fixedDeltaTime;
  if (StuckTimer < 0) IsRockStuckAtTarget = true;
}

void QzLevel13TargetController::OnTriggerExit2D(Collider2D& other) {
  if (other.node().tag() != kRockTag) return;
  IsRockAtTarget = false;
  IsRockStuckAtTarget = false;
  // Leaving the hollow rearms the full second, so a rock that bounces out must settle anew.
  StuckTimer = 1;
}

TESSAREL_REGISTER(QzLevel13TargetController);

// The level --------------------------------------------------------------------------------------------------------

void QzLevel13CellManager::Describe(Type<QzLevel13CellManager>& type) {
  type.Base<ThreeDimWorldBaseCellManager>();
  type.Field("rockObject", &QzLevel13CellManager::rockObject);
  type.Operation("Reset", &QzLevel13CellManager::Reset);
}

void QzLevel13CellManager::OnCreate() {
  ThreeDimWorldBaseCellManager::OnCreate();
  screen_.Film(mirrorController.Get(), worldController.Get(), kScreenSide, kScreenSide);
}

void QzLevel13CellManager::OnDestroy() {
  // Done before the base class tears down, while both controllers can still be handed over.
  screen_.Release(mirrorController.Get(), worldController.Get());
  ThreeDimWorldBaseCellManager::OnDestroy();
}

// OnDestroy makes the same call, so Release can run more than once for one level.
void QzLevel13CellManager::ReleaseResources() { screen_.Release(mirrorController.Get(), worldController.Get()); }

void QzLevel13CellManager::OnStart() {
  ThreeDimWorldBaseCellManager::OnStart();
  // Without this link the game still plays and resets, but its results never reach the level.
  if (Node* world = worldInstance.Get())
    if (auto* game = world->Get<QzLevel13GameController>()) game->cellManager = this;
}

void QzLevel13CellManager::Reset() {
  if (auto* game = dynamic_cast<QzLevel13GameController*>(worldController.Get())) game->ResetGame();
}

void QzLevel13CellManager::StartFinalTransitions() {
  const auto transitions = node().GetAll<Transition>();
  // Too few transitions are only logged. The index checks here and in Closing skip the missing
  // ones, and the level is still won.
  if (transitions.size() < 5)
    Extensions::Error(*this, "the closing needs five transitions, the level has " + std::to_string(transitions.size()));
  if (Node* shown = rockObject.Get()) {
    auto* game = dynamic_cast<QzLevel13GameController*>(worldController.Get());
    // The level's own rock takes over the pose in which the world's rock came to rest, before the
    // transitions start.
    if (Node* rock = game ? game->rockObject.Get() : nullptr) shown->SetLocalRotation(rock->localRotation());
  }
  for (std::size_t i = 0; i < 3 && i < transitions.size(); ++i) transitions[i]->Start();
  RunForLevel(*this, Closing());
}

Routine QzLevel13CellManager::Closing() {
  co_await RealSeconds(0.5);
  // The level may have been removed during the wait, so this is checked after each one before its
  // nodes are touched.
  if (IsBeingRemoved(*this)) co_return;
  auto transitions = node().GetAll<Transition>();
  if (transitions.size() > 3) transitions[3]->Start();
  co_await RealSeconds(1.0);
  if (IsBeingRemoved(*this)) co_return;
  // Fetched again because components may have come or gone during the wait, which would leave old
  // pointers in the list.
  transitions = node().GetAll<Transition>();
  if (transitions.size() > 4) transitions[4]->Start();
  // Success is reported as the fifth transition starts, not when it ends.
  ReportSuccess();
}

TESSAREL_REGISTER(QzLevel13CellManager);

}  // namespace tessarel
