/*
 * Holds the one shared probe, whose callbacks start out empty.
 */
#include "engine/platform/game_probe.h"

namespace tessarel {

GameProbe& Probe() {
  static GameProbe probe;
  return probe;
}

}  // namespace tessarel
