// The start-up configuration that the bootstrap, the player-data manager and the level utilities read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/log_flags_field.h"
#include "core/logging/logger.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Where the player-data record lives.
enum class DataType : std::int32_t {
  Preferences = 0,     ///< In the preferences store.
  PersistentData = 1,  ///< In a file in the persistent folder.
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::DataType, {tessarel::DataType::Preferences, "Preferences"},
                    {tessarel::DataType::PersistentData, "PersistentData"});

namespace tessarel {

/// The configuration asset "Config/GameConfig" (config/GameConfig.yaml). The values below are those of a new asset;
/// fields with a remote key follow the remote values once the bootstrap has handed the asset to the remote
/// configuration and they arrive.
class GameConfig final : public Object {
 public:
  /// Carried by the asset; nothing reads it.
  bool OverrideLogFlagsToAllOnDebugMode = true;
  tessarel::DataType DataType = tessarel::DataType::Preferences;
  /// The player-data store saves on every change; otherwise on the global save event.
  bool AutoSave = false;
  /// Carried by the asset; nothing reads it.
  bool DisableAutoLoadNextSceneOnDebug = false;
  /// Build index of the main scene that the bootstrap loads. Remote "gameSceneId".
  int sceneId = 1;
  /// The bootstrap checks the advertising id against TestDeviceIds. Remote "openDebugMenuOnTestDevices".
  bool OpenDebugMenuOnTestDevices = false;
  /// Advertising ids of test devices. Remote "gameTestDeviceIds" (JSON).
  std::vector<std::string> TestDeviceIds;
  /// Start-up waits for the ad module. Remote "IsGarvikInitializationEssential".
  bool IsGarvikInitializationEssential = true;
  /// The notification module counts as failed at start-up when offline. Remote "IsInternetRequiredForTavik".
  bool IsInternetRequiredForTavik = false;
  /// Share of installs that send start-up analytics. Remote "GameInitializationAnalyticsSendRatio".
  double GameInitializationAnalyticsSendRatio = 1;
  /// Names of extra start-up processes the bootstrap waits for.
  std::vector<std::string> CustomProcesses;

  /// The preferences key of this install's sample.
  static constexpr std::string_view PlayerPrefGameInitializationAnalyticsSendRatioRandom =
      "GameInitializationAnalyticsSendRatioRandom";

  /// Levels of the loggers of the bootstrap, the player-data manager and the level utilities (the file's "_logFlags").
  /// Remote "gameLogFlags".
  tessarel::LogFlags LogFlags() const { return logFlags_; }

  /// Whether this install sends start-up analytics: the share is at least this install's sample, a number from 0 to 1
  /// drawn once per install and kept in the preferences (AppStorage). So an install either always or never sends.
  bool SendGameInitializationAnalytics();

  static void Describe(Type<GameConfig>& type);

 private:
  tessarel::LogFlags logFlags_ = tessarel::LogFlags::Error;
  // Run-time cache of the sample; below 0 until read or drawn.
  float gameInitializationRandom_ = -1;
};

}  // namespace tessarel
