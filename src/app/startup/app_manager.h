// The second start-up chain of the bootstrap scene: sessions, the splash bar, the game's managers, the version check
// and the after-splash pages.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

class SplashController;
class SubscriptionController;
class AfterSplashIapOfferHelper;

/// Counts the app's starts, drives the splash's loading bar from the bootstrap's progress, lets the main scene load
/// once the bootstrap has finished, starts the game's managers, checks the version once player data is ready and then
/// runs the after-splash pages. A plain object of the bootstrap scene; its static facts outlive it. Main thread only.
class AppManager final : public Component {
 public:
  static void Describe(Type<AppManager>& type);
  AppManager();
  ~AppManager() override;

  static constexpr const char* PrefSessionCounter = "PrefSessionCounter";
  static constexpr const char* PrefCurrentVersion = "PrefCurrentVersion";
  static constexpr const char* PrefPreviousVersion = "PrefPreviousVersion";
  static constexpr const char* PrefIsUpdated = "PrefIsUpdated";
  static constexpr const char* minimumRequiredSubsVersion = "2.1.3";

  static int SessionCounter();
  static void SetSessionCounter(int value);
  static std::string CurrentVersion();
  static void SetCurrentVersion(const std::string& value);
  static std::string PreviousVersion();
  static void SetPreviousVersion(const std::string& value);
  static bool IsUpdated();
  static void SetIsUpdated(bool value);
  /// Valid only once player data is ready.
  static bool IsFirstSession();
  static bool IsFirstInstall();
  static bool IsOnline();

  /// The after-splash offer rotation, made by the offer sequence.
  static inline std::shared_ptr<AfterSplashIapOfferHelper> IapOfferHelper;

  /// Compares the stored version with the app's; `oldVersion` is the version this install ran before.
  void CheckVersioning(std::string& oldVersion);
  void IapOfferSequence(int sessionIndex, std::function<void()> onSuccess, std::function<void()> onFail);
  void SubscriptionSequence();

  Ref<SplashController> _splash;
  /// The path below this node of the after-splash membership pages (a SubscriptionController's node), found when they
  /// open: a reference would have the template build them with the scene, where they may be left until then.
  std::string _subscription;

 protected:
  /// Listens to the bootstrap's progress, then starts the chain. (At creation the bootstrap's sequencer may not be
  /// made yet: both are created together with the scene.)
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void OnProgress(float progress);
  void OnFinished();
  void StartManagers();
  void CheckSubscriptionConditions();

  int lastPercentile_ = 0;
  std::string oldVersion_;
  static inline bool isFirstInstall_ = false;
};

}  // namespace tessarel
