/*
 * Starts transitions through the node that carries them, so one component reference sets off that
 * node's whole set.
 */
#include "levels/mechanics/tilt/tilt_family.h"

#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel::tilt {

void StartSet(const Ref<Transition>& transition) {
  if (transition) StartTransitions(transition->node());
}

bool StartSetOn(const Ref<Node>& node) {
  if (!node || !node->Get<Transition>()) return false;
  StartTransitions(*node);
  return true;
}

void SucceedAfter(const BaseCellManager& level, float seconds) {
  // The callback holds the level by reference, so the level must still exist when it runs.
  RunAfter(level, seconds, [&level] { ReportLevelWon(level); });
}

TESSAREL_REGISTER(ResetOnStart);
TESSAREL_REGISTER(UpsideDownWhenReady);

}  // namespace tessarel::tilt
