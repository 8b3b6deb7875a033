// The first step of the start-up chain: the player-data store, and whether this is a first session or an update.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/config_assets.h"
#include "core/logging/logger.h"
#include "core/modules/initialization_result.h"
#include "core/player/game_config.h"
#include "core/runtime/multicast.h"
#include "core/singletons/async_singleton.h"
#include "core/store/cofferly.h"

namespace tessarel {

/// Opens the player-data store (an encrypted Cofferly store: in the preferences under "<app id>_playerData", or the
/// file "playerData.cofferly" in the persistent folder, as GameConfig::DataType says), then compares the stored version
/// with the app's and records the first session. The store is one per process; a second start-up reports Initialized
/// at once. An unreadable record makes the start-up report FailedToInitialize with an empty store and no version check;
/// the next save replaces it. With GameConfig::AutoSave off the store saves on the global save event, otherwise on
/// every change. Uses AppStorage for the preferences, the folder and the version. Main thread only.
class PlayerDataManager final : public AsyncSingleton<PlayerDataManager> {
 public:
  /// The listeners of the start-up result. Each start-up makes its own result setter the only listener.
  static Multicast<InitializationResult>& InitEvent();

  /// The store's value under `key` as a `T`, or `defaultValue` when absent. Without a store yet: an error line and
  /// `defaultValue`. Throws StoreKindError when the key holds another kind.
  template <class T>
  static T Get(std::string_view key, T defaultValue) {
    if (!Store()) {
      Instance().Logger().Error("Cofferly is null, returning defaultValue for " + std::string(key));
      return defaultValue;
    }
    return Store()->Get<T>(key, std::move(defaultValue));
  }

  /// Stores `value` under `key` (saving at once with auto-save). Without a store yet: an error line, nothing stored.
  template <class T>
  static void Set(std::string_view key, const T& value) {
    if (!Store()) {
      Instance().Logger().Error("Cofferly is null, couldn't save " + std::string(key));
      return;
    }
    Store()->Set(key, value);
  }

  /// Without a store yet: an error line and false.
  static bool Has(std::string_view key);
  /// Writes the store's record. Without a store yet: an error line.
  static void Save();

  /// The GameConfig asset, loaded on first use; while it is missing, the values of a new asset.
  GameConfig& Config();
  /// Prefix "PlayerDataManager", with the levels of GameConfig's log flags, or all levels when the asset is missing.
  tessarel::Logger& Logger();

 protected:
  void OnInitialize(SetResult setResult) override;

 private:
  friend class LazyInstance<PlayerDataManager>;
  PlayerDataManager() = default;

  static std::unique_ptr<Cofferly>& Store();
  std::unique_ptr<Cofferly> OpenStore(bool autoSave);
  void OnStoreError(CofferlyError error);
  void CheckIfNewVersionIsInstalled();

  bool errorMark_ = false;
  ConfigHandle<GameConfig> config_;
  std::optional<tessarel::Logger> logger_;
};

}  // namespace tessarel
