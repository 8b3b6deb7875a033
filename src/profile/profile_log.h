// The one logger of the profile: its model, manager, cloud storage and mirrors all write here.
#pragma once

#include "core/logging/logger.h"

namespace tessarel {

/// Prefix "ProfileManager"; its levels follow the game configuration's log flags (errors only unless raised), read at
/// every call, or every level while that asset is missing.
Logger& ProfileLog();

}  // namespace tessarel
