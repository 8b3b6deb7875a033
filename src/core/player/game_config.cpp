/*
 * Ties the fields of the GameConfig asset to their asset names and remote keys, and compares the
 * share of sending installs, itself a remote field, with a sample kept in the preferences.
 */
#include "core/player/game_config.h"

#include "core/config/remote_setting.h"
#include "core/runtime/app_storage.h"
#include "engine/platform/random.h"
#include "engine/storage/preferences.h"

namespace tessarel {

// The first name is the field's name in the asset and the braces hold its remote key; the two can
// differ, as with sceneId and "gameSceneId". Fields added through type.Field get no remote key.
void GameConfig::Describe(Type<GameConfig>& type) {
  RemoteField(type, "_logFlags", &GameConfig::logFlags_, {"gameLogFlags"});
  type.Field("OverrideLogFlagsToAllOnDebugMode", &GameConfig::OverrideLogFlagsToAllOnDebugMode);
  type.Field("DataType", &GameConfig::DataType);
  type.Field("AutoSave", &GameConfig::AutoSave);
  type.Field("DisableAutoLoadNextSceneOnDebug", &GameConfig::DisableAutoLoadNextSceneOnDebug);
  RemoteField(type, "sceneId", &GameConfig::sceneId, {"gameSceneId"});
  RemoteField(type, "OpenDebugMenuOnTestDevices", &GameConfig::OpenDebugMenuOnTestDevices,
              {"openDebugMenuOnTestDevices"});
  RemoteField(type, "TestDeviceIds", &GameConfig::TestDeviceIds, {"gameTestDeviceIds", false, RemoteParser::JSON});
  RemoteField(type, "IsGarvikInitializationEssential", &GameConfig::IsGarvikInitializationEssential,
              {"IsGarvikInitializationEssential"});
  RemoteField(type, "IsInternetRequiredForTavik", &GameConfig::IsInternetRequiredForTavik,
              {"IsInternetRequiredForTavik"});
  RemoteField(type, "GameInitializationAnalyticsSendRatio", &GameConfig::GameInitializationAnalyticsSendRatio,
              {"GameInitializationAnalyticsSendRatio"});
  type.Field("CustomProcesses", &GameConfig::CustomProcesses);
}

bool GameConfig::SendGameInitializationAnalytics() {
  if (gameInitializationRandom_ < 0) {
    Preferences& preferences = AppStorage::preferences();
    const std::string key(PlayerPrefGameInitializationAnalyticsSendRatioRandom);
    if (const auto stored = preferences.GetFloat(key)) {
      gameInitializationRandom_ = static_cast<float>(*stored);
    } else {
      gameInitializationRandom_ = GlobalRandom().Value();
      // Without this the next run would find no sample and draw a new one.
      preferences.SetFloat(key, gameInitializationRandom_);
    }
  }
  // With a sample of 0.3, a share of 0.25 gives false and 0.5 gives true. The share is read on
  // each call, so a remote value that arrives later can change the answer.
  return GameInitializationAnalyticsSendRatio >= gameInitializationRandom_;
}

}  // namespace tessarel
