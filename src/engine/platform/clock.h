// The game's clock. Game code reads time only from here, so a run with the same seed and input repeats exactly: the
// window advances it from the system clock, the driver from a virtual one.
#pragma once

#include <cstdint>

namespace tessarel {

struct GameClock {
  /// Seconds of game time, which follows the time scale.
  double time = 0;
  /// Seconds of real time since start; ignores the time scale and never jumps with the device's date.
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  /// The physics step.
  float fixedDeltaTime = 0.02f;
  /// Frames begun so far; the first frame is 1.
  std::int64_t frame = 0;

  /// Starts a new frame that follows `realDelta` seconds of real time. Long stalls count as a third of a second.
  void Advance(double realDelta);
  void Reset() { *this = GameClock(); }
};

/// The one clock of the running game.
GameClock& Clock();

}  // namespace tessarel
