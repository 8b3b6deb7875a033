/*
 * Runs a given callback once, immediately; an empty one is skipped.
 */
#include "app/config/remote_config_manager.h"

namespace tessarel {

void RemoteConfigManager::NowAndWhenReady(std::function<void()> callback) {
  if (callback) callback();
}

}  // namespace tessarel
