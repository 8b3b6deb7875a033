// The game's single entry to rating: in-game star answers to analytics, the settings screen's rate button, the
// store's review prompt and the store page.
#pragma once

#include <functional>
#include <string_view>

#include "core/singletons/singleton_wrapper.h"

namespace tessarel {

/// Main thread only. The prompt is asked for from one place: a riddle level's rate buttons, when the player gives
/// five stars and the settings' rate button was never used; that level goes on when the prompt is dismissed.
class RateManager final : public SingletonWrapper<RateManager> {
 public:
  static void Describe(Type<RateManager>&) {}

  static constexpr std::string_view PlayerPrefKeyRate = "PlayerPrefKeyRate";
  static constexpr std::string_view PlayerPrefKeyRateUsClicked = "PlayerPrefKeyRateUsClicked";

  /// Whether a rating of `rate` was given ("PlayerPrefKeyRate" followed by the rate); nothing writes these keys.
  static bool IsRateGiven(int rate);
  /// The settings screen's rate button was used.
  static bool IsRateUsClicked();
  static void SetIsRateUsClicked(bool clicked);

  static void OnRateClickInGame(int rate);
  /// The store's review prompt; `onDismiss` runs exactly once when it is over.
  static void CallNativePopup(std::function<void()> onDismiss);
  static void NavigateToStore();
  /// The map's level-opening hook never shows a prompt: false, and `callback` is never called.
  static bool OnLevelOpen(int levelNo, const std::function<void()>& callback);

  void Initialize(IBaseManagerService* managerService) override;
  void WhenReady(std::function<void(InitializationResult)> callback) override;
};

}  // namespace tessarel
