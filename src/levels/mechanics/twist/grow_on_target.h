// Questions 315 and 316: the player turns, grows and drags a piece with the touch library's components until it lies on
// the target, upright at 270 degrees and big enough. The target's collision controller tells the level whether the
// piece is on it; the level tests the angle and the size every frame while it is, and once both hold the piece stops
// answering the fingers and settles onto the target, turned and grown, before the level counts its step.
#pragma once

#include "app/levels/base_cell_manager.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/type.h"

namespace tessarel::twist {

/// What tells the two members apart.
struct GrowRule {
  /// The piece's local x scale must be above this.
  float minScale;
  /// The scale it settles at.
  float finalScale;
  /// Whether its drag is disabled (true) or only made non-interactable (false).
  bool disableDrag;
};

class GrowOnTargetLevel : public BaseCellManager {
 public:
  static void Describe(Type<GrowOnTargetLevel>& type);

  /// The target's controller: a piece came onto it, or left it.
  void EnterTarget();
  void ExitTarget();
  /// The piece is in place: it settles, and the step is counted 0.5 s after it has.
  void Success();

  bool onTarget = false;
  Ref<Node> player;
  Ref<Node> target;
  bool success = false;

  static constexpr float kUprightAngle = 270;
  static constexpr float kAngleWindow = 10;
  static constexpr float kSettleSeconds = 1;
  static constexpr float kCountDelay = 0.5f;

 protected:
  explicit GrowOnTargetLevel(GrowRule rule) : rule_(rule) {}
  void OnUpdate() override;

 private:
  GrowRule rule_;
};

/// On the target: a contact with a collider tagged "Player" that begins or ends tells the level, while enabled.
class GrowTargetController : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<GrowTargetController>& type);

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  /// The level; when the template names none, the first one on the node or above.
  Ref<GrowOnTargetLevel> cellManager;

 protected:
  void OnCreate() override;
};

}  // namespace tessarel::twist
