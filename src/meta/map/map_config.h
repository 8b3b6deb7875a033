// The map's configuration: what the level manager reads.
#pragma once

namespace tessarel {

class MapConfig {
 public:
  /// The map of the running game, or null.
  static MapConfig* Instance();
  /// The highest map level number.
  int MaxLevelIndex = 373;
};

}  // namespace tessarel
