/*
 * All the work happens in OnCreate, so carrying the component is enough.
 */
#include "core/ui/scene_survivor.h"

#include "core/runtime/game_runtime.h"
#include "engine/scene/node.h"

namespace tessarel {

void SceneSurvivor::OnCreate() { GameRuntime::KeepAcrossScenes(node()); }

TESSAREL_REGISTER(SceneSurvivor);

}  // namespace tessarel
