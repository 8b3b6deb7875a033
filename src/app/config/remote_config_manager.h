// The game's access to its remote-configurable settings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/variant_helpers.h"
#include "core/singletons/singleton_wrapper.h"

namespace tessarel {

class GameConfig;
class AdmostRemoteConfig;
class FirebaseRemoteConfig;
class LevelRemoteConfig;
class CrossPromoTest;
struct OtherGame;
enum class BonusCategory : std::int32_t;

/// Hands out the start-up configuration and the remote models, tells whether remote values have arrived, applies a
/// setting now and again once they have, and answers the level-table questions. Its readiness is that of the
/// remote-configuration module. Main thread only.
class RemoteConfigManager final : public SingletonWrapper<RemoteConfigManager> {
 public:
  static void Describe(Type<RemoteConfigManager>& type);

  RemoteConfigManager();
  ~RemoteConfigManager() override;

  /// The assets, each loaded on first read and kept; remote values are written into them in place.
  static GameConfig& Config();
  static AdmostRemoteConfig& AdmostConfig();
  static FirebaseRemoteConfig& FirebaseConfig();
  static LevelRemoteConfig& LevelConfig();

  /// The remote-configuration module has started successfully.
  static bool IsReady();
  /// Both providers' after-splash membership switches are on.
  static bool AfterSplashSubsEnabled();

  /// Makes the cross-promotion test helper and the gacha helper; reports no result of its own.
  void Initialize(IBaseManagerService* managerService = nullptr) override;
  /// The remote-configuration module's result, whatever it is.
  void WhenReady(std::function<void(InitializationResult)> callback) override;
  /// `callback(Config())` once remote values have arrived; never when they fail.
  static void WhenReady(std::function<void(GameConfig&)> callback);
  /// Calls `callback` now and, when remote values have not arrived yet, once more when they do (never on failure).
  static void NowAndWhenReady(const std::function<void()>& callback);

  static int GetQuestionId(int levelNo, int& defaultLevelNo);
  static int GetBonusQuestionId(BonusCategory category, int levelNo);
  /// The question ids of map levels 1 to the map's highest level, in level order.
  static std::vector<int> GetLevelList();

  /// The remote cross-promotion test rule for a level, over the cross-promotion manager's games: true with the game
  /// and its index when the level shows the big card. False before `Initialize`.
  bool TryGetCrossPromoIndex(int levelIndex, OtherGame& crossPromoGame, int& gameIndex);

  /// The win-page gacha variant, refreshed from the remote value; `baseGachaReward` its base reward.
  enum GachaVersion GetGachaConfig(int& baseGachaReward);
  /// Applies the developer overrides stored in the preferences to the three models.
  static void SetDebuggableParameters(InitializationResult result);

  std::unique_ptr<CrossPromoTest> crossPromoTestHelper;
  GachaRemoteHelper gachaRemoteHelper;

 protected:
  void OnCreate() override {}
};

}  // namespace tessarel
