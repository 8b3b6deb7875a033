/*
 * Opens the process-wide player-data store and derives the first-session and update facts from it.
 * OnInitialize installs the result listener, opens the store, runs the version check if no error
 * was marked, and then raises the result. The static accessors share that store, and PlayerData
 * reads and writes its values through them.
 */
#include "core/player/player_data_manager.h"

#include "core/config/config_assets.h"
#include "core/extensions/version.h"
#include "core/player/player_data.h"
#include "core/runtime/app_storage.h"
#include "core/services/global_events_manager.h"
#include "engine/storage/preferences.h"

namespace tessarel {

Multicast<InitializationResult>& PlayerDataManager::InitEvent() {
  static Multicast<InitializationResult> event;
  return event;
}

std::unique_ptr<Cofferly>& PlayerDataManager::Store() {
  static std::unique_ptr<Cofferly> store;
  return store;
}

bool PlayerDataManager::Has(std::string_view key) {
  if (!Store()) {
    Instance().Logger().Error("Cofferly is null, returning false for " + std::string(key));
    return false;
  }
  return Store()->Has(key);
}

void PlayerDataManager::Save() {
  if (!Store()) {
    Instance().Logger().Error("Cofferly is null, couldn't save cofferly");
    return;
  }
  Store()->Save();
}

GameConfig& PlayerDataManager::Config() {
  if (GameConfig* config = config_.Get()) return *config;
  // Start-up must go on without the asset, so a missing one reads as a new asset would.
  static GameConfig newAsset;
  return newAsset;
}

Logger& PlayerDataManager::Logger() {
  if (!logger_) {
    // Asks the handle directly, not Config(), whose fallback would hide a missing asset and give
    // the new asset's Error level in place of all levels.
    const GameConfig* config = config_.Get();
    logger_.emplace();
    logger_->Prefix = "PlayerDataManager";
    logger_->Flags = config ? config->LogFlags() : LogFlags::All;
  }
  return *logger_;
}

void PlayerDataManager::OnInitialize(SetResult setResult) {
  InitEvent().Clear();
  InitEvent().Add(std::move(setResult));
  if (Store()) {
    InitEvent().Raise(InitializationResult::Initialized);
    return;
  }

  // Cleared before the store opens, because the store's error handler may set it during opening.
  errorMark_ = false;
  const bool autoSave = Config().AutoSave;
  // A start-up that finds a store has already returned, so repeating it adds no second save
  // listener.
  if (!autoSave) GlobalEventsManager::Save().Subscribe([] { PlayerDataManager::Save(); });
  // The store must be in place before the version check, which goes through the static Get and
  // Set.
  Store() = OpenStore(autoSave);
  // After a load error the empty store would look like a first session, and with auto-save the
  // check's first Set would replace the unreadable record.
  if (!errorMark_) CheckIfNewVersionIsInstalled();
  InitEvent().Raise(errorMark_ ? InitializationResult::FailedToInitialize : InitializationResult::Initialized);
}

std::unique_ptr<Cofferly> PlayerDataManager::OpenStore(bool autoSave) {
  CofferlyErrorHandler onError = [this](CofferlyError error) { OnStoreError(error); };
  if (Config().DataType == DataType::PersistentData) {
    return Cofferly::PersistentPath(AppStorage::persistentFolder(), "playerData", std::move(onError), autoSave);
  }
  return Cofferly::Preferences(AppStorage::preferences(), AppStorage::app().appId + "_playerData", std::move(onError),
                               autoSave);
}

void PlayerDataManager::OnStoreError(CofferlyError error) {
  errorMark_ = true;
  Logger().Error("Error loading cofferly: {0}", EnumName(error));
}

// Stored 1.2.0 and running 1.3.0 mark an update with 1.2.0 as the previous version; the next run
// finds 1.3.0 on both sides and returns early. A fresh install is a first session but no update.
void PlayerDataManager::CheckIfNewVersionIsInstalled() {
  const std::string& currentText = AppStorage::app().versionText;
  const std::optional<Version> stored = Version::Parse(PlayerData::AppVersion());
  const std::optional<Version> current = Version::Parse(currentText);
  if (!stored || !current) return;

  const bool updated = *current > *stored;
  PlayerData::SetAppVersion(currentText);
  const bool first = Get<bool>(PlayerData::kFirstSessionKey, true);
  PlayerData::SetFirstSession(first);
  if (!updated && !first) return;
  Set<bool>(PlayerData::kFirstSessionKey, false);
  PlayerData::SetIsGameUpdated(updated);
  PlayerData::SetPreviousVersion(updated ? std::optional<std::string>(stored->ToString()) : std::nullopt);
}

}  // namespace tessarel
