/*
 * Plays idle and success animations for scenes with one skeleton: each operation finds the
 * skeleton again, then hands it to Play, so a missing skeleton makes the call do nothing.
 */
#include "levels/mechanics/scenes/scene_family.h"

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel::scenes {

CutoutAnimation* SkeletonOf(const Ref<CutoutAnimation>& graphic, const Component& owner) {
  // The named reference wins; the owner's node is searched only when the reference is empty.
  if (auto* named = graphic.Get()) return named;
  return owner.node().Get<CutoutAnimation>();
}

void Play(CutoutAnimation* skeleton, int track, std::string_view animation, bool loop) {
  if (skeleton) skeleton->SetAnimation(track, animation, loop);
}

void IdleSuccessController::Describe(Type<IdleSuccessController>& type) {
  type.Field("skeletonGraphic", &IdleSuccessController::skeletonGraphic);
  type.Operation("SetIdle", &IdleSuccessController::SetIdle);
  type.Operation("SetSuccess", &IdleSuccessController::SetSuccess);
}

// Idle and success share track 1, so both are set in the same slot of the skeleton.
void IdleSuccessController::SetIdle() {
  Play(SkeletonOf(skeletonGraphic, *this), 1, animations_.idle, animations_.idleLoops);
}

void IdleSuccessController::SetSuccess() {
  Play(SkeletonOf(skeletonGraphic, *this), 1, animations_.success, animations_.successLoops);
}

}  // namespace tessarel::scenes
