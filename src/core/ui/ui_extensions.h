// Motion helpers for user-interface objects that are not components of their own.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/routine.h"

namespace tessarel {
class Node;
}

namespace tessarel::UIExtensions {

/// A one-shot pulse: sets the local scale to `startScale`, grows it linearly to `startScale` x `pulse` over the first
/// half of `duration` (game time) and back over the second, and ends exactly at `startScale`. Run it on a component
/// or the scene's routines. It ends quietly when the node is destroyed; a duration of 0 or less only sets the start
/// scale.
Routine ScalePulse(Node& transform, glm::vec3 startScale, float duration, float pulse);

}  // namespace tessarel::UIExtensions
