/*
 * Registers three settings under their own member names and looks the asset up through the
 * configuration loader on each call, so callers must expect null.
 */
#include "app/config/admost_remote_config.h"

#include "core/config/config_assets.h"

namespace tessarel {

void AdmostRemoteConfig::Describe(Type<AdmostRemoteConfig>& type) {
  type.Field("intersBeforeWinPage", &AdmostRemoteConfig::intersBeforeWinPage);
  type.Field("mapGiftboxVersion", &AdmostRemoteConfig::mapGiftboxVersion);
  type.Field("isMultipleGiftBoxEnabled", &AdmostRemoteConfig::isMultipleGiftBoxEnabled);
}

AdmostRemoteConfig* AdmostRemoteConfig::Instance() { return ConfigAssets::Load<AdmostRemoteConfig>(); }

}  // namespace tessarel
