// The pin-pull level: a rock held still by a pin; pulled up to its stop, the pin locks there and lets the rock fall,
// and a rock that lands in the trap wins the level while hearts rise.
#pragma once

#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"

namespace tessarel {

/// The level: the trap reports the rock, and the win starts the hearts and the level's own transition set.
///
///   Level181CellManager: {HeartSpawner: Stage/Hearts}
class Level181CellManager : public BaseCellManager {
 public:
  static void Describe(Type<Level181CellManager>& type);

  /// Inactive until the win.
  Ref<Node> HeartSpawner;

  /// Every report counts again (the spawner and the transitions start again); the game manager takes the first.
  void OnSuccess();
};

/// On the pin, beside its drag: the rock hangs still until the pin's local y reaches 395; then the pin locks at 400
/// and the rock, moved beside the pin, falls.
class FirstPinController : public Component {
 public:
  static void Describe(Type<FirstPinController>& type);

  static constexpr float kReleaseHeight = 395;
  static constexpr float kLockedHeight = 400;

  Ref<Node> rockObject;
  bool isMovementAllowed = false;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

/// A pin that slides by itself.
class SecondPinController : public Component {
 public:
  static void Describe(Type<SecondPinController>& type);

  /// Slides the pin by `targetDistance` over `duration` seconds, from where it is now; the last frame's step is where
  /// it stops (no snap to the end).
  void StartMove(glm::vec2 targetDistance, float duration);

 private:
  Routine Move(glm::vec2 targetDistance, float duration);
};

/// On the trap's trigger: a collider tagged "Target" that enters it stops spinning and wins the level.
class TrapController : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<TrapController>& type);

  Ref<Node> CellObject;

  void OnTriggerEnter2D(Collider2D& other) override;
};

/// Hearts that rise and fade, one every `spawnInterval` seconds, alternately left and right of the spawner.
class HeartSpawnController : public Component {
 public:
  static void Describe(Type<HeartSpawnController>& type);

  TemplateName HeartGo;
  float targetHeight = 100;
  float duration = 1;
  float spawnInterval = 0.2f;
  float spawnTimer = 0.2f;
  bool lastSpawnOnRight = false;

  /// One heart: from 20 units right or left of the spawner it rises `targetHeight` over `duration` while its image
  /// fades out, then it is destroyed.
  Routine FlyAndFadeAwayCoroutine(Ref<Node> heartInstance, float targetHeight, float duration, bool isOnRight);

 protected:
  void OnUpdate() override;
};

}  // namespace tessarel
