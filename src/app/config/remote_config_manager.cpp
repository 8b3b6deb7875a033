/*
 * Gives the game one place to read its settings and to wait for remote values. Reads go through
 * one cached asset per configuration type, while readiness and waiting are passed on to Sorvane.
 * Level questions are answered from the level configuration, and the cross-promotion and gacha
 * answers come from helpers that `Initialize` creates or resets. Developer overrides are laid over
 * the same assets that readers see.
 */
#include "app/config/remote_config_manager.h"

#include "app/config/remote_config_models.h"
#include "app/levels/level_remote_config.h"
#include "commerce/crosspromo/cross_promo.h"
#include "core/config/config_assets.h"
#include "core/player/game_config.h"
#include "core/runtime/game_runtime.h"
#include "meta/map/map_config.h"
#include "profile/models/bonus_category.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

TESSAREL_REGISTER(RemoteConfigManager);

namespace {

/// A configuration asset, kept while the assets' folder stays; a missing file gives the code defaults, so readers
/// always have values.
template <class T>
T& Asset() {
  // Each type T has its own handle and its own defaults object. The handle is asked on every call,
  // so the reference can change from the defaults to the loaded asset; fetch it anew instead of
  // keeping it.
  static ConfigHandle<T> asset;
  if (T* loaded = asset.Get()) return *loaded;
  static T defaults;
  return defaults;
}

}  // namespace

void RemoteConfigManager::Describe(Type<RemoteConfigManager>&) {}

RemoteConfigManager::RemoteConfigManager() = default;
RemoteConfigManager::~RemoteConfigManager() = default;

GameConfig& RemoteConfigManager::Config() { return Asset<GameConfig>(); }
AdmostRemoteConfig& RemoteConfigManager::AdmostConfig() { return Asset<AdmostRemoteConfig>(); }
FirebaseRemoteConfig& RemoteConfigManager::FirebaseConfig() { return Asset<FirebaseRemoteConfig>(); }
LevelRemoteConfig& RemoteConfigManager::LevelConfig() { return Asset<LevelRemoteConfig>(); }

bool RemoteConfigManager::IsReady() { return Sorvane::Instance().Ready(); }

bool RemoteConfigManager::AfterSplashSubsEnabled() {
  // Either provider can switch the page off alone; it takes both to switch it on.
  return FirebaseConfig().firebaseAfterSplashSubsEnabled && AdmostConfig().admostAfterSplashSubsEnabled;
}

void RemoteConfigManager::Initialize(IBaseManagerService*) {
  crossPromoTestHelper = std::make_unique<CrossPromoTest>();
  // A repeated call puts the gacha helper back to its starting variant until the next `Update`.
  gachaRemoteHelper = GachaRemoteHelper();
}

void RemoteConfigManager::WhenReady(std::function<void(InitializationResult)> callback) {
  Sorvane::Instance().WhenReady(std::move(callback));
}

void RemoteConfigManager::WhenReady(std::function<void(GameConfig&)> callback) {
  if (!callback) return;
  Sorvane::Instance().WhenReady([callback = std::move(callback)](InitializationResult result) {
    // The configuration is looked up when the result arrives, not when the callback is registered.
    if (result == InitializationResult::Initialized) callback(Config());
  });
}

void RemoteConfigManager::NowAndWhenReady(const std::function<void()>& callback) {
  if (!callback) return;
  callback();
  if (IsReady()) return;
  // The callback is captured by copy because the caller's reference may be gone when the result
  // arrives. It can run twice, so it must be repeatable.
  Sorvane::Instance().WhenReady([callback](InitializationResult result) {
    if (result == InitializationResult::Initialized) callback();
  });
}

int RemoteConfigManager::GetQuestionId(int levelNo, int& defaultLevelNo) {
  return LevelConfig().GetQuestionId(levelNo, defaultLevelNo, true);
}

int RemoteConfigManager::GetBonusQuestionId(BonusCategory category, int levelNo) {
  // The enumerator's name is the lookup key, so renaming a category changes which table is asked.
  return LevelConfig().GetQuestionId(EnumName(category), levelNo);
}

std::vector<int> RemoteConfigManager::GetLevelList() {
  std::vector<int> ids;
  const int last = MapConfig::MaxLevel();
  // Levels count from 1: a highest level of 3 gives three ids, and 0 gives an empty list.
  for (int level = 1; level <= last; ++level) {
    int unused = 0;
    ids.push_back(LevelConfig().GetQuestionId(level, unused, true));
  }
  return ids;
}

bool RemoteConfigManager::TryGetCrossPromoIndex(int levelIndex, OtherGame& crossPromoGame, int& gameIndex) {
  // Both outputs are cleared first, so an early false leaves no stale game or index behind.
  crossPromoGame = {};
  gameIndex = 0;
  if (!crossPromoTestHelper) return false;
  static const std::vector<OtherGame> none;
  CrossPromoManager* promo = GameRuntime::IsAttached() ? CrossPromoManager::Instance() : nullptr;
  return crossPromoTestHelper->TryGetCrossPromoIndex(levelIndex, promo ? promo->GetCrossPromo().Games : none,
                                                     crossPromoGame, gameIndex);
}

GachaVersion RemoteConfigManager::GetGachaConfig(int& baseGachaReward) {
  baseGachaReward = AdmostConfig().winpageRVBaseReward;
  // The helper must be updated before its version is read, or the answer would be the one from the
  // previous call.
  gachaRemoteHelper.Update();
  return gachaRemoteHelper.GachaVersion;
}

void RemoteConfigManager::SetDebuggableParameters(InitializationResult) {
  AdmostConfig().ResetDebuggableParameters();
  FirebaseConfig().ResetDebuggableParameters();
  LevelConfig().ResetDebuggableParameters();
}

}  // namespace tessarel
