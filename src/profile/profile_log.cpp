/*
 * Creates the profile's logger on the first call and gives it a function that finds its levels in
 * GameConfig.
 */
#include "profile/profile_log.h"

#include "core/config/config_assets.h"
#include "core/player/game_config.h"

namespace tessarel {

Logger& ProfileLog() {
  static Logger& logger = Logging::GetLogger("ProfileManager", [] {
    const GameConfig* config = XwUtility::LoadConfig<GameConfig>();
    return config ? config->LogFlags() : LogFlags::All;
  });
  return logger;
}

}  // namespace tessarel
