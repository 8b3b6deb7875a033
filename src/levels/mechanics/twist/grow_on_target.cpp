/*
 * Trigger contacts only set or clear a flag on the level; the level's per-frame update does the
 * judging. This lets the player fix position, angle and size in any order. Success then latches,
 * and a single chain of motions leads to the step.
 */
#include "levels/mechanics/twist/grow_on_target.h"

#include "core/logging/extensions.h"
#include "engine/motion/scene/chain.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/fields.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"
#include "engine/ui/widgets/pinch_scale.h"
#include "engine/ui/widgets/twist_rotate.h"
#include "levels/mechanics/twist/twist_family.h"

namespace tessarel::twist {

namespace {
constexpr const char* kPlayer = "Player";
}

void GrowOnTargetLevel::Describe(Type<GrowOnTargetLevel>& type) {
  type.Base<BaseCellManager>();
  type.Field("player", &GrowOnTargetLevel::player);
  type.Field("target", &GrowOnTargetLevel::target);
  type.Operation("EnterTarget", &GrowOnTargetLevel::EnterTarget);
  type.Operation("ExitTarget", &GrowOnTargetLevel::ExitTarget);
}

void GrowOnTargetLevel::EnterTarget() {
  Extensions::Info(*this, "On Target");
  onTarget = true;
}

void GrowOnTargetLevel::ExitTarget() {
  Extensions::Info(*this, "Off Target");
  onTarget = false;
}

void GrowOnTargetLevel::OnUpdate() {
  Node* piece = player.Get();
  if (success || !onTarget || !piece) return;
  // Both comparisons are strict: with minScale 3, a piece 5 degrees off at x scale 3.2 passes,
  // while one exactly 10 degrees off or at exactly 3 does not.
  if (Difference(ScreenAngle(*piece), kUprightAngle) < kAngleWindow && piece->localScale().x > rule_.minScale)
    Success();
}

void GrowOnTargetLevel::Success() {
  // Set first, since OnUpdate tests it every frame and would otherwise start another chain while
  // the piece settles.
  success = true;
  Node* piece = player.Get();
  if (!piece) return;
  if (auto* twist = piece->Get<ui::TwistRotate>()) twist->SetEnabled(false);
  if (auto* drag = piece->Get<ui::Draggable>()) {
    if (rule_.disableDrag) {
      drag->SetEnabled(false);
    } else {
      drag->SetInteractable(false);
    }
  }
  if (auto* pinch = piece->Get<ui::PinchScale>()) pinch->SetEnabled(false);
  const float grown = rule_.finalScale;
  Chain chain(*this);
  // The joined motions share the same second; without a target the piece turns and grows where it
  // lies.
  chain.Rotate(*piece, {0, 0, kUprightAngle}, kSettleSeconds).Join().Scale(*piece, glm::vec3(grown), kSettleSeconds);
  if (Node* place = target.Get()) chain.Join().MoveLocal(*piece, place->localPosition(), kSettleSeconds);
  // The qualified call runs the base class's step even if a derived level overrides NextStep.
  chain.Wait(kCountDelay).Call([this] { BaseCellManager::NextStep(); }).Play();
}

void GrowTargetController::Describe(Type<GrowTargetController>& type) {
  type.Field("cellManager", &GrowTargetController::cellManager);
}

void GrowTargetController::OnCreate() {
  // When no level is found either, the reference stays empty and both trigger handlers do nothing.
  if (!cellManager) cellManager = node().GetInParent<GrowOnTargetLevel>();
}

void GrowTargetController::OnTriggerEnter2D(Collider2D& other) {
  if (enabled() && cellManager && other.node().tag() == kPlayer) cellManager->EnterTarget();
}

void GrowTargetController::OnTriggerExit2D(Collider2D& other) {
  if (enabled() && cellManager && other.node().tag() == kPlayer) cellManager->ExitTarget();
}

TESSAREL_REGISTER(GrowOnTargetLevel);
TESSAREL_REGISTER(GrowTargetController);

}  // namespace tessarel::twist
