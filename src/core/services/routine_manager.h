// A host for routines that belong to no object, and the ready-made scale-in routine.
#pragma once

#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// Hosts routines started by code that has no component of its own. They run until they end or are stopped.
class RoutineManager final : public SingletonBehaviour<RoutineManager> {};

namespace RoutineExtensions {

/// Starts `routine` on the routine manager and returns its handle (an idle handle when there is no manager).
RoutineHandle Start(Routine routine);
/// Stops a routine started with Start.
void Stop(RoutineHandle& handle);

/// Grows the node's local scale from what it is to exactly (1, 1, 1) over `duration` seconds of game time, a step a
/// frame; ends early when the node is destroyed.
Routine ScaleIn(Ref<Node> node, float duration);

}  // namespace RoutineExtensions

}  // namespace tessarel
