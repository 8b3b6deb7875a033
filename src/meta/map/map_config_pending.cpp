/*
 * Supplies one default-constructed map configuration, made on the first call.
 */
#include "meta/map/map_config.h"

namespace tessarel {

MapConfig* MapConfig::Instance() {
  static MapConfig config;
  return &config;
}

}  // namespace tessarel
