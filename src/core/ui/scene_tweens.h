// Where the core's behaviours play their tweens: the scene's own runner, moved once a frame.
#pragma once

#include "engine/motion/tween_runner.h"

namespace tessarel {

class Scene;

/// The runner that moves the tweens of `scene`, by the clock's game time and real time, after the components' updates
/// and routines. Made on first use; it lives as long as the scene.
motion::TweenRunner& SceneTweens(Scene& scene);

}  // namespace tessarel
