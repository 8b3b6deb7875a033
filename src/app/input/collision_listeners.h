// Contact listeners: a trigger contact between level pieces becomes a step of the level.
#pragma once

#include "app/levels/base_cell_manager.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// On a node tagged "Player" with a trigger collider: a contact that begins with a "Target" reports a step (with
/// `interactWithTarget` the pair of objects, otherwise a plain step), and with `interactWithinPlayers` a contact with
/// another "Player" reports the pair. Two players that both carry a listener report their contact once from each
/// side. Nothing is reported while the listener is disabled or has no level; a contact that began meanwhile is not
/// reported later.
class CollisionEnterListener final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<CollisionEnterListener>& type);

  /// Flips the listener between enabled and disabled.
  void ChangeEnabled();
  void OnTriggerEnter2D(Collider2D& other) override;

  /// Mirrors the enabled state.
  bool isEnabled = true;
  /// The level; when the template names none, the first one on the parent or further up.
  Ref<BaseCellManager> cellManager;
  bool interactWithTarget = false;
  bool interactWithinPlayers = true;

 protected:
  void OnCreate() override;
  void OnEnable() override { isEnabled = true; }
  void OnDisable() override { isEnabled = enabled(); }
};

/// On a node tagged "Player": a "Target" that stops touching it reports the pair of objects to the level, while the
/// listener is enabled, its node is active and it has a level.
class CollisionExitListener final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<CollisionExitListener>& type);

  void ChangeEnabled();
  void OnTriggerExit2D(Collider2D& other) override;

  bool isEnabled = true;
  Ref<BaseCellManager> cellManager;

 protected:
  void OnCreate() override;
  void OnEnable() override { isEnabled = true; }
  void OnDisable() override { isEnabled = enabled(); }
};

/// The level that a listener on `node` reports to when its template names none: the first on the parent or above.
BaseCellManager* LevelAbove(const Node& node);
/// The level on `node` itself or above.
BaseCellManager* LevelAt(const Node& node);

}  // namespace tessarel
