#include "engine/platform/clock.h"

#include <algorithm>

namespace tessarel {

void GameClock::Advance(double realDelta) {
  // A breakpoint or a hidden window must not make the game leap ahead.
  const double capped = std::clamp(realDelta, 0.0, 1.0 / 3.0);
  ++frame;
  unscaledDeltaTime = float(capped);
  unscaledTime += capped;
  deltaTime = float(capped * timeScale);
  time += capped * timeScale;
}

GameClock& Clock() {
  static GameClock clock;
  return clock;
}

}  // namespace tessarel
