/*
 * Pulling a pin frees a rock, and the rock's entry into a trap triggers the level's success and a
 * stream of hearts. The pin polls its own height each frame and, at the threshold, hands the rock
 * over to physics. The trap's trigger callback then calls the level manager on its `CellObject`,
 * which activates the heart spawner's node before it starts the chain and reports. From there the
 * spawner works on its own timer, with one routine per heart.
 */
#include "levels/mechanics/pin/pin_pull.h"

#include <glm/vec3.hpp>

#include "app/templates/level_rules.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_of.h"
#include "engine/templates/template_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel {

// The level -----------------------------------------------------------------------------------------------------------

void Level181CellManager::Describe(Type<Level181CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("HeartSpawner", &Level181CellManager::HeartSpawner);
  type.Operation("OnSuccess", &Level181CellManager::OnSuccess);
}

void Level181CellManager::OnSuccess() {
  if (Node* spawner = HeartSpawner.Get()) spawner->SetActive(true);
  StartChain(&node());
  ReportSuccess();
}

TESSAREL_REGISTER(Level181CellManager);

// The pins ------------------------------------------------------------------------------------------------------------

void FirstPinController::Describe(Type<FirstPinController>& type) {
  type.Field("rockObject", &FirstPinController::rockObject);
  type.Field("isMovementAllowed", &FirstPinController::isMovementAllowed);
}

void FirstPinController::OnCreate() {
  // A kinematic body ignores gravity, so the rock stays up until OnUpdate makes it dynamic.
  if (Node* rock = rockObject.Get())
    if (auto* body = rock->Get<Rigidbody2D>()) body->SetBodyType(BodyType2D::Kinematic);
  isMovementAllowed = true;
}

void FirstPinController::OnUpdate() {
  if (!isMovementAllowed) return;
  const glm::vec3 at = node().localPosition();
  // A fast drag may jump past the threshold in one frame: 394 still waits, while 395 and 430 both
  // end at 400.
  if (at.y < kReleaseHeight) return;
  // The drag goes off before the pin is placed, so a finger still holding it can't pull it away
  // from the locked height.
  if (auto* drag = node().Get<ui::Draggable>()) drag->SetEnabled(false);
  node().SetLocalPosition({at.x, kLockedHeight, 0});
  // Makes the release happen once; later frames return at the top.
  isMovementAllowed = false;
  if (Node* rock = rockObject.Get()) {
    rock->SetParent(node().parent(), true);
    if (auto* body = rock->Get<Rigidbody2D>()) body->SetBodyType(BodyType2D::Dynamic);
  }
}

TESSAREL_REGISTER(FirstPinController);

void SecondPinController::Describe(Type<SecondPinController>& type) {
  type.Operation("StartMove", &SecondPinController::StartMove);
}

void SecondPinController::StartMove(glm::vec2 targetDistance, float duration) { Run(Move(targetDistance, duration)); }

Routine SecondPinController::Move(glm::vec2 targetDistance, float duration) {
  const glm::vec3 start = node().localPosition();
  float t = 0;
  float f = 0;
  while (f < 1) {
    t += Clock().deltaTime;
    // A zero or negative duration ends at the far end in one frame rather than dividing by zero.
    f = duration > 0 ? t / duration : 1;
    // Each step is computed from `start`, so rounding doesn't build up. `f` isn't capped: with a
    // duration of 1 and frames of 0.4 s it runs 0.4, 0.8, 1.2, and the pin stops at 120% of the
    // distance.
    node().SetLocalPosition({start.x + targetDistance.x * f, start.y + targetDistance.y * f, 0});
    co_await NextFrame();
  }
}

TESSAREL_REGISTER(SecondPinController);

// The trap ------------------------------------------------------------------------------------------------------------

void TrapController::Describe(Type<TrapController>& type) { type.Field("CellObject", &TrapController::CellObject); }

void TrapController::OnTriggerEnter2D(Collider2D& other) {
  if (other.node().tag() != "Target") return;
  // High angular drag damps rotation only; the fall itself isn't slowed.
  if (Rigidbody2D* body = other.attachedRigidbody()) body->SetAngularDrag(100);
  if (Node* cell = CellObject.Get())
    if (auto* level = cell->Get<Level181CellManager>()) level->OnSuccess();
}

TESSAREL_REGISTER(TrapController);

// The hearts ----------------------------------------------------------------------------------------------------------

void HeartSpawnController::Describe(Type<HeartSpawnController>& type) {
  type.Field("HeartGo", &HeartSpawnController::HeartGo);
  type.Field("targetHeight", &HeartSpawnController::targetHeight);
  type.Field("duration", &HeartSpawnController::duration);
  type.Field("spawnInterval", &HeartSpawnController::spawnInterval);
  type.Field("spawnTimer", &HeartSpawnController::spawnTimer);
  type.Field("lastSpawnOnRight", &HeartSpawnController::lastSpawnOnRight);
}

void HeartSpawnController::OnUpdate() {
  spawnTimer -= Clock().deltaTime;
  if (spawnTimer >= 0) return;
  if (!HeartGo.Empty()) {
    Node& heart = node().Adopt(TemplateLibrary::Instance().Instantiate(scene(), HeartGo.name));
    heart.SetActive(true);
    // The routine lives on the heart's own picture, so it ends with the heart.
    if (auto* image = heart.Get<ui::Graphic>())
      image->Run(FlyAndFadeAwayCoroutine(&heart, targetHeight, duration, lastSpawnOnRight));
    else
      heart.Destroy();
  }
  lastSpawnOnRight = !lastSpawnOnRight;
  // The overshoot is dropped, not carried over: with an interval of 0.2 and frames of 0.15 s, the
  // timer goes 0.2, 0.05, -0.1, so hearts come every 0.3 s, and never more than one per frame.
  spawnTimer = spawnInterval;
}

Routine HeartSpawnController::FlyAndFadeAwayCoroutine(Ref<Node> heartInstance, float height, float seconds,
                                                      bool isOnRight) {
  Node* heart = heartInstance.Get();
  if (!heart) co_return;
  const glm::vec3 s{isOnRight ? 20.0f : -20.0f, 0, 0};
  heart->SetLocalPosition(s);
  auto* image = heart->Get<ui::Graphic>();
  const Color c = image ? image->color() : Color::White();
  float t = 0;
  float f = 0;
  while (f < 1) {
    t += Clock().deltaTime;
    f = seconds > 0 ? t / seconds : 1;
    heart->SetLocalPosition({s.x, s.y + height * f, 0});
    // Alpha starts from 1 whatever the picture's own alpha was; only its red, green and blue are
    // kept.
    if (image) image->SetColor({c.r, c.g, c.b, 1 - f});
    co_await NextFrame();
    // The heart may have been destroyed during the wait, so the reference is resolved again before
    // the pointer is used.
    heart = heartInstance.Get();
    if (!heart) co_return;
  }
  heart->Destroy();
}

TESSAREL_REGISTER(HeartSpawnController);

}  // namespace tessarel
