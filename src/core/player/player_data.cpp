/*
 * Holds this run's session facts in one static object and passes the version, level and save calls
 * on to PlayerDataManager's store. The manager's version check fills in the facts through the
 * setters during start-up. The setters for the facts do not touch the store, so each process
 * begins with the defaults below.
 */
#include "core/player/player_data.h"

#include <stdexcept>

#include "core/player/player_data_manager.h"
#include "core/runtime/app_storage.h"

namespace tessarel {
namespace {

struct Facts {
  bool isFirstSession = false;
  bool isGameUpdated = false;
  std::optional<std::string> previousVersion;
};

Facts& Current() {
  static Facts facts;
  return facts;
}

}  // namespace

bool PlayerData::FirstSession() {
  if (!PlayerDataManager::Instance().IsReady()) {
    throw std::logic_error("Attempted to access PlayerData.FirstSession before initialization!");
  }
  return Current().isFirstSession;
}

// Has no readiness check, because the version check calls it while the start-up is still running.
void PlayerData::SetFirstSession(bool firstSession) { Current().isFirstSession = firstSession; }

bool PlayerData::TryGetFirstSession(bool& firstSession) {
  const bool ready = PlayerDataManager::Instance().IsReady();
  firstSession = ready && Current().isFirstSession;
  return ready;
}

// Before the version check has run this reads false; it does not throw as FirstSession does.
bool PlayerData::IsGameUpdated() { return Current().isGameUpdated; }

void PlayerData::SetIsGameUpdated(bool updated) { Current().isGameUpdated = updated; }

const std::optional<std::string>& PlayerData::PreviousVersion() { return Current().previousVersion; }

void PlayerData::SetPreviousVersion(std::optional<std::string> version) {
  Current().previousVersion = std::move(version);
}

// On a fresh install the fallback equals the running version, so the version check sees no update.
std::string PlayerData::AppVersion() {
  return PlayerDataManager::Get<std::string>(kAppVersionKey, AppStorage::app().versionText);
}

void PlayerData::SetAppVersion(const std::string& version) {
  PlayerDataManager::Set<std::string>(kAppVersionKey, version);
}

std::uint64_t PlayerData::Level() { return PlayerDataManager::Get<std::uint64_t>(kLevelKey, 1); }

void PlayerData::SetLevel(std::uint64_t level) { PlayerDataManager::Set<std::uint64_t>(kLevelKey, level); }

void PlayerData::SaveManually() { PlayerDataManager::Save(); }

}  // namespace tessarel
