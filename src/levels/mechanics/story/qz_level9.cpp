/*
 * Runs a level in which Ostrel walks from station to station in a world shown through a mirror.
 * Swipes pass from the listener through the cell manager and the world controller to Ostrel, whose
 * update moves him and whose arrivals and liquid contacts decide the outcome. Results return
 * through cellManager: a win directly, a failure by way of the world controller, which also
 * schedules the reset. The world has to be hosted before the links between these objects can be
 * set, and a pending flag keeps the delayed reset from repeating one already made when the level
 * was enabled again.
 */
#include "levels/mechanics/story/qz_level9.h"

#include <glm/geometric.hpp>

#include "app/input/swipe_listener.h"
#include "app/templates/level_rules.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/physics_system_2d.h"
#include "engine/physics/scene/physics_world_root.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/liquid/liquid_particles.h"

namespace tessarel {

namespace {

constexpr int kScreenSide = 1024;
constexpr const char* kFloorTag = "Target";

}  // namespace

// The world ----------------------------------------------------------------------------------------------------------

void QzLevel9GameController::Describe(Type<QzLevel9GameController>& type) {
  type.Base<ThreeDimWorldControllerBase>();
  type.Field("fillAreas", &QzLevel9GameController::fillAreas);
  type.Field("ostrelController", &QzLevel9GameController::ostrelController);
}

void QzLevel9GameController::OnCreate() { ViewportLimits = {10, 10}; }

void QzLevel9GameController::OnStart() {
  // His first wait, as after every reset.
  if (auto* ostrel = ostrelController.Get()) ostrel->SetIndex(ostrel->currentIndex);
}

void QzLevel9GameController::OnFingerSwipe(char swipeDirection) {
  if (auto* ostrel = ostrelController.Get()) ostrel->GoToDirection(swipeDirection);
}

// The failure is reported at once, while the flag marks the reset as still owed, so that OnEnable
// can carry it out if the level comes back before the delay has run.
void QzLevel9GameController::OstrelFailed() {
  if (auto* level = cellManager.Get()) level->OnFailure();
  resetPending_ = true;
  RunForLevel(*this, ResetSoon());
}

void QzLevel9GameController::OstrelSuccess() {
  if (auto* level = cellManager.Get()) level->OnSuccess();
}

Routine QzLevel9GameController::ResetSoon() {
  co_await RealSeconds(kResetDelay);
  // A Reset made during the delay has cleared the flag, and the world is then not set up a second
  // time.
  if (resetPending_) Reset();
}

void QzLevel9GameController::Reset() {
  resetPending_ = false;
  if (auto* level = cellManager.Get()) level->ResetEverything();
  // Areas that are gone or carry no filler are skipped.
  for (Ref<Node>& area : fillAreas)
    if (auto* filler = area.Get() ? area->Get<liquid::LiquidFiller>() : nullptr) filler->ResetParticles();
  if (auto* ostrel = ostrelController.Get()) {
    ostrel->waterCount = 0;
    ostrel->lavaCount = 0;
    ostrel->SetIndex(0);
  }
}

TESSAREL_REGISTER(QzLevel9GameController);

// Ostrel -------------------------------------------------------------------------------------------------------------

void QzLevel9OstrelController::Describe(Type<QzLevel9OstrelController>& type) {
  type.Field("Nodes", &QzLevel9OstrelController::Nodes);
  type.Field("gameController", &QzLevel9OstrelController::gameController);
  type.Field("FloorCollisionPoint", &QzLevel9OstrelController::FloorCollisionPoint);
}

// Null for an index outside the list as well as for an empty entry; callers then leave his
// position alone.
Node* QzLevel9OstrelController::Station(int index) const {
  if (index < 0 || index >= static_cast<int>(Nodes.size())) return nullptr;
  return Nodes[static_cast<std::size_t>(index)].Get();
}

void QzLevel9OstrelController::SetIndex(int index) {
  if (Node* station = Station(index)) node().SetLocalPosition(station->localPosition());
  currentIndex = targetIndex = index;
  // Waiting makes OnUpdate and OnTriggerEnter2D return early, so for half a second neither a
  // missing floor nor a touching drop can act on him while the world settles.
  currentOstrelState = OstrelState::Waiting;
  RunForLevel(*this, BecomeIdle(++settings_));
}

// The number tells an outdated wait from the current one. With SetIndex called at 0 s and again at
// 0.3 s, the first wait ends at 0.5 s holding 1 while settings_ is 2 and does nothing; the second
// ends at 0.8 s and makes him idle.
Routine QzLevel9OstrelController::BecomeIdle(int setting) {
  co_await RealSeconds(kSettleDelay);
  if (setting == settings_ && currentOstrelState == OstrelState::Waiting) currentOstrelState = OstrelState::Idle;
}

// Unlike GoToDirection this asks neither for the idle state nor for an entry in the move table.
void QzLevel9OstrelController::GoToIndex(int index) {
  targetIndex = index;
  currentOstrelState = OstrelState::Moving;
}

void QzLevel9OstrelController::ResetOstrel() {
  waterCount = 0;
  lavaCount = 0;
  SetIndex(0);
}

bool QzLevel9OstrelController::GoToDirection(char direction) {
  if (currentOstrelState != OstrelState::Idle) return false;
  if (direction == 'S' && !IsFloorEmpty()) return false;
  struct Move {
    int from;
    char letter;
    int to;
  };
  // Moves go one way unless listed in both directions: from 2, E leads to 3 and W to 4, but
  // nothing leads back to 2. Station 5 is entered by falling from 4, not by a swipe. A letter
  // without an entry leaves him idle where he is.
  static constexpr Move kMoves[] = {{0, 'E', 1}, {2, 'E', 3}, {2, 'W', 4}, {3, 'W', 4}, {4, 'E', 3}, {5, 'E', 6}};
  for (const Move& move : kMoves) {
    if (move.from != currentIndex || move.letter != direction) continue;
    targetIndex = move.to;
    currentOstrelState = OstrelState::Moving;
    return true;
  }
  return false;
}

bool QzLevel9OstrelController::IsFloorEmpty() const {
  const Node* probe = FloorCollisionPoint.Get();
  // Without a probe the floor counts as present, so he doesn't fall.
  if (!probe) return false;
  const auto* root = node().GetInParent<PhysicsWorldRoot>();
  ColliderFilter2D filter;
  filter.world = root;
  // The circle is tested in the physics root's own space, so the probe's position is converted
  // first; with no root the world position is used as it is.
  const glm::vec3 at = root ? root->node().WorldToLocal(probe->WorldPosition()) : probe->WorldPosition();
  const auto hits = scene().System<PhysicsSystem2D>().OverlapCircle(
      {at.x, at.y}, kFloorProbeRadius, filter, [](Collider2D& collider) { return collider.node().tag() == kFloorTag; });
  return hits.empty();
}

void QzLevel9OstrelController::OnUpdate() {
  // A walk that has ended, won or lost, stays where it ended until the world is set up again.
  if (currentOstrelState == OstrelState::Waiting || Finished()) return;
  // currentIndex stays at the station he left until he arrives, so this also covers the walk from
  // 0 to 1: if the floor goes on the way, he is turned towards 2 and escapes the failure at 1.
  if ((currentIndex == 0 || targetIndex == 0) && IsFloorEmpty()) {
    targetIndex = 2;
    currentOstrelState = OstrelState::Moving;
  }
  // An idle Ostrel passes on even at his target, so the floor test for station 4 keeps running and
  // he follows a station that moves.
  if (currentOstrelState != OstrelState::Idle && currentIndex == targetIndex) return;
  // This covers standing at 4 as well as walking towards it, from 2 or 3.
  if ((currentIndex == 4 || targetIndex == 4) && IsFloorEmpty()) targetIndex = 5;
  Node* station = Station(targetIndex);
  if (!station) return;
  const glm::vec2 at(node().localPosition());
  const glm::vec2 goal(station->localPosition());
  const glm::vec2 toGoal = goal - at;
  const float step = speed * Clock().deltaTime;
  const float distance = glm::length(toGoal);
  // A step that would reach or pass the goal lands on it. That also covers a distance of 0, which
  // would otherwise be a division by zero.
  const glm::vec2 next = distance <= step ? goal : at + toGoal / distance * step;
  node().SetLocalPosition({next.x, next.y, 0});
  // With speed 10 and a frame of 1/60 s a step is about 0.167: from 0.25 away he gets to 0.083,
  // which is under 0.1 and counts as arrived. Arrive then closes the gap.
  if (glm::distance(next, goal) < kArrivalDistance) Arrive();
}

// An idle Ostrel comes through here every frame, so the plain stations must change nothing for
// him. The end states are set before the level is told, so Finished already holds during those
// calls.
void QzLevel9OstrelController::Arrive() {
  if (Node* station = Station(targetIndex)) node().SetLocalPosition(station->localPosition());
  currentIndex = targetIndex;
  if (currentIndex == 6) {
    currentOstrelState = OstrelState::Success;
    auto* game = gameController.Get();
    if (auto* level = game ? game->cellManager.Get() : nullptr) level->OnSuccess();
  } else if (currentIndex == 1) {
    currentOstrelState = OstrelState::Failure;
    if (auto* game = gameController.Get()) game->OstrelFailed();
  } else if (currentOstrelState != OstrelState::Idle) {
    currentOstrelState = OstrelState::Idle;
  }
}

void QzLevel9OstrelController::OnTriggerEnter2D(Collider2D& other) {
  // A walk that has ended takes no more contacts: a drop after the goal must not turn the win into a failure.
  if (currentOstrelState == OstrelState::Waiting || Finished()) return;
  const int layer = other.node().layer();
  bool failed = false;
  if (layer == kLavaLayer) {
    // The counts are of drops touching him now, since exits subtract. With the default of 10, nine
    // lava drops leave him unharmed and the tenth ends the walk; water has its own count and limit
    // of 12.
    failed = ++lavaCount == lavaFailureMin;
  } else if (layer == kWaterLayer) {
    failed = ++waterCount == waterFailureMin;
  }
  if (!failed) return;
  currentOstrelState = OstrelState::Failure;
  if (auto* game = gameController.Get()) game->OstrelFailed();
}

void QzLevel9OstrelController::OnTriggerExit2D(Collider2D& other) {
  const int layer = other.node().layer();
  if (layer == kLavaLayer) {
    --lavaCount;
  } else if (layer == kWaterLayer) {
    --waterCount;
  }
}

TESSAREL_REGISTER(QzLevel9OstrelController);

// Lava meeting water ------------------------------------------------------------------------------------------------

void Level9LavaCollisionTrigger::Describe(Type<Level9LavaCollisionTrigger>& type) {
  type.Field("oppositeLayer", &Level9LavaCollisionTrigger::oppositeLayer);
}

void Level9LavaCollisionTrigger::OnTriggerEnter2D(Collider2D& other) {
  // The first test keeps a second water drop from being used up once this trigger is already on
  // its way out.
  if (IsDestroying() || other.node().layer() != oppositeLayer) return;
  Node* lava = node().parent();
  other.node().Destroy();
  if (lava) {
    // The new layer is neither the water nor the lava layer Ostrel counts, so a later touch of the
    // hardened drop adds nothing to his tally.
    lava->SetLayer(kHardenedLayer);
    if (auto* body = lava->Get<Rigidbody2D>()) body->SetBodyType(BodyType2D::Static);
    if (auto* circle = lava->Get<CircleCollider2D>()) circle->Destroy();
  }
  Destroy();
}

TESSAREL_REGISTER(Level9LavaCollisionTrigger);

// The level ----------------------------------------------------------------------------------------------------------

void QzLevel9CellManager::Describe(Type<QzLevel9CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("firstSfxSource", &QzLevel9CellManager::firstSfxSource);
  type.Field("threeDimWorldObject", &QzLevel9CellManager::threeDimWorldObject);
  type.Field("worldMirror", &QzLevel9CellManager::worldMirror);
  type.Field("swipeController", &QzLevel9CellManager::swipeController);
}

// Null when no world is hosted or its controller is of another kind; callers check for it.
QzLevel9GameController* QzLevel9CellManager::Game() const {
  return dynamic_cast<QzLevel9GameController*>(worldController.Get());
}

void QzLevel9CellManager::OnCreate() {
  BaseCellManager::OnCreate();
  auto* mirror = HostWorldThroughMirror(*this, worldMirror.Get(), threeDimWorldObject, true, worldController,
                                        &QzLevel9CellManager::OnSuccess, &QzLevel9CellManager::OnFailure);
  mirrorController = mirror;
  if (!mirror) return;
  // Ostrel's results and the reset reach the level through this reference; without it they would
  // be dropped silently.
  if (auto* game = Game()) game->cellManager = this;
  if (auto* swipes = swipeController.Get()) swipes->OnFingerSwipeEvent.Add(this, &QzLevel9CellManager::OnFingerSwipe);
  screen_.Film(mirror, worldController.Get(), kScreenSide, kScreenSide);
}

void QzLevel9CellManager::OnStart() {
  BaseCellManager::OnStart();
  if (auto* sfx = firstSfxSource.Get()) sfx->Play();
  keyHolderStartPositions.clear();
  if (auto* mirror = mirrorController.Get())
    for (const Ref<Node>& holder : mirror->ReflectionObjects)
      keyHolderStartPositions.emplace_back(holder.Get() ? glm::vec2(holder->localPosition()) : glm::vec2(0));
}

void QzLevel9CellManager::OnEnable() {
  BaseCellManager::OnEnable();
  // The pool keeps this level for later plays: one that ended, or whose reset had not run yet, starts afresh.
  auto* game = Game();
  auto* ostrel = game ? game->ostrelController.Get() : nullptr;
  // A win schedules no reset of its own, so a won world is set up again here.
  if (game && ((ostrel && ostrel->Finished()) || game->ResetPending())) game->Reset();
}

void QzLevel9CellManager::OnDisable() {
  BaseCellManager::OnDisable();
  if (auto* controller = worldController.Get()) {
    // Ostrel's wins and failures do not depend on these delegates, as they reach the level through
    // cellManager.
    controller->OnSuccessDelegate.Remove(this, &QzLevel9CellManager::OnSuccess);
    controller->OnFailureDelegate.Remove(this, &QzLevel9CellManager::OnFailure);
  }
}

void QzLevel9CellManager::OnDestroy() {
  if (auto* swipes = swipeController.Get())
    swipes->OnFingerSwipeEvent.Remove(this, &QzLevel9CellManager::OnFingerSwipe);
  // If ReleaseResources came first, the texture is already gone and this call does nothing.
  screen_.Release(mirrorController.Get(), worldController.Get());
  BaseCellManager::OnDestroy();
}

void QzLevel9CellManager::ReleaseResources() { screen_.Release(mirrorController.Get(), worldController.Get()); }

void QzLevel9CellManager::OnSuccess() {
  StartChain(&node());
  ReportSuccess();
}

void QzLevel9CellManager::OnFailure() { ReportFailure(); }

void QzLevel9CellManager::OnFingerSwipe(char direction, int /*areaIndex*/) {
  if (auto* controller = worldController.Get()) controller->OnFingerSwipe(direction);
}

void QzLevel9CellManager::ResetEverything() {
  auto* mirror = mirrorController.Get();
  if (!mirror) return;
  // Before the start hook has recorded them there is nothing to go back to.
  if (keyHolderStartPositions.size() == mirror->ReflectionObjects.size()) {
    for (std::size_t i = 0; i < keyHolderStartPositions.size(); ++i)
      if (Node* holder = mirror->ReflectionObjects[i].Get())
        holder->SetLocalPosition({keyHolderStartPositions[i].x, keyHolderStartPositions[i].y, 0});
  }
  // This comes after the holders have moved, because the world's objects take their places from
  // them.
  mirror->ReflectAllPositions();
}

TESSAREL_REGISTER(QzLevel9CellManager);

}  // namespace tessarel
