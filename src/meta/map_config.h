// The map's configuration, as far as the level list asks it.
#pragma once

namespace tessarel {

/// The highest map level number.
struct MapConfig {
  static MapConfig& Instance() {
    static MapConfig config;
    return config;
  }
  int MaxLevelIndex = 373;
};

}  // namespace tessarel
