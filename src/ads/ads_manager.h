// The game's single entry to advertising: rewarded videos and interstitials asked for by placement, the wait for a
// rewarded video behind an unseen popup, the level-based interstitial cooldown, and banner control.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_fail_message_box.h"
#include "core/singletons/singleton_wrapper.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace tessarel {

/// Rewarded placement codes; the names are sent as they are spelled.
enum class RwType : std::int32_t {
  None = 0,
  Shop = 1,
  X2Hint = 2,
  HintSkipShop = 3,
  WinDouble = 4,
  OpenGift = 5,
  WinClaim = 6,
  WinGachaClaim = 7,
  DailyMissed = 8,
  GamePlay = 9,
  Skip = 10,
  LuckyWheel = 11,
  x2LuckyWheel = 12,
  BonusFetch = 13,
  BonusSecond = 14,
  FreeHintWithRv = 15,
  FreeSkipWithRv = 16,
  Hint = 17,
  BonusEntrance = 18,
  BonusEntranceIntro = 19,
  MultiOpenGift = 20,
  FreeZennetWithRv = 21,
};

/// Interstitial placement codes.
enum class IntersType : std::int32_t { None = 0, BeforeWin = 1, AfterWin = 2, Settings = 3 };

/// One scene object for the whole run, made at first use. Main thread only.
class AdsManager final : public SingletonWrapper<AdsManager> {
 public:
  static constexpr float WaitTimeToRetryRewarded = 1.0f;
  static constexpr float CallbackDelay = 0.25f;

  static inline Event<float> OnBannerHeightChange;
  static inline Event<> OnInterstitialShownEvent;
  static inline Event<> OnRewardedShownEvent;

  /// Subscribes to the ad module's facades, the profile, remote values and level completions; the argument is unused.
  void Initialize(IBaseManagerService* managerService) override;
  /// The ad module's start-up result.
  void WhenReady(std::function<void(InitializationResult)> callback) override;

  /// Plays a rewarded video for `from`. One of the callbacks (either may be empty) runs 0.25 s after the outcome.
  /// While a request is pending, a second one is refused: its `onFail` runs 0.25 s later and no popup opens.
  void WatchRewarded(std::function<void()> onSuccess, std::function<void()> onFail, RwType from);
  /// Asks for an interstitial for `from`; the facade decides (disabled, capped or shown).
  void WatchInterstitial(IntersType from);
  /// "REWARDED", "INTER" or "BANNER" (exact); false for anything else.
  bool IsAdReady(std::string_view adFormat) const;
  bool IsInterstitialCapped() const;
  static bool IsNoAdsEnabled();
  IntersType LastRequestedInter() const { return lastRequestedInter_; }
  float ActiveBannerHeight() const { return activeBannerHeight_; }
  /// A rewarded request is waiting for its outcome.
  bool IsRewardedPending() const { return rewardedPending_; }

  void ShowBanner();
  void HideBanner();
  static bool IsBannerForcedHidden() { return isBannerForcedHidden_; }
  static void SetIsBannerForcedHidden(bool hidden);
  static bool AutoShowBannerAfterLoad();
  static void SetAutoShowBannerAfterLoad(bool show);

  /// Imports the remote level table; a faulty text leaves the table in use.
  void ImportEngagedLevelCapString(const std::optional<std::string>& text);
  /// Sets the interstitial cooldown from the greatest listed level not above `openedLevel`.
  void CheckEngagedLevelCap(int openedLevel);
  const std::map<std::int32_t, std::int32_t>& LevelCaps() const { return levelCapDist_; }

  static void Describe(Type<AdsManager>& type) { type.Base<Component>(); }

 private:
  void RequestRewarded(RwType from, std::function<void()> onSuccess, std::function<void()> onFail);
  Routine WaitForRewarded(RwType from, std::function<void()> onSuccess, std::function<void()> onFail);
  void OnRewardedSuccess(RwType from, std::function<void()> onSuccess);
  void OnRewardedFail(std::function<void()> onFail);
  void CallLater(std::function<void()> callback);
  void ClosePopup();
  void OnBannerShown();
  void OnBannerHidden();
  void OnInterstitialShown();
  void OnInterstitialFail() { lastRequestedInter_ = IntersType::None; }
  void OnRewardedShown() { OnRewardedShownEvent.Raise(); }
  void SetActiveBannerHeight(float height);

  static inline bool isBannerForcedHidden_ = false;
  float activeBannerHeight_ = 0;
  std::map<std::int32_t, std::int32_t> levelCapDist_;
  IntersType lastRequestedInter_ = IntersType::None;
  Ref<AdFailMessageBoxController> adFailController_;
  bool rewardedPending_ = false;
  bool initialized_ = false;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::RwType, {tessarel::RwType::None, "None"}, {tessarel::RwType::Shop, "Shop"},
                    {tessarel::RwType::X2Hint, "X2Hint"}, {tessarel::RwType::HintSkipShop, "HintSkipShop"},
                    {tessarel::RwType::WinDouble, "WinDouble"}, {tessarel::RwType::OpenGift, "OpenGift"},
                    {tessarel::RwType::WinClaim, "WinClaim"}, {tessarel::RwType::WinGachaClaim, "WinGachaClaim"},
                    {tessarel::RwType::DailyMissed, "DailyMissed"}, {tessarel::RwType::GamePlay, "GamePlay"},
                    {tessarel::RwType::Skip, "Skip"}, {tessarel::RwType::LuckyWheel, "LuckyWheel"},
                    {tessarel::RwType::x2LuckyWheel, "x2LuckyWheel"}, {tessarel::RwType::BonusFetch, "BonusFetch"},
                    {tessarel::RwType::BonusSecond, "BonusSecond"},
                    {tessarel::RwType::FreeHintWithRv, "FreeHintWithRv"},
                    {tessarel::RwType::FreeSkipWithRv, "FreeSkipWithRv"}, {tessarel::RwType::Hint, "Hint"},
                    {tessarel::RwType::BonusEntrance, "BonusEntrance"},
                    {tessarel::RwType::BonusEntranceIntro, "BonusEntranceIntro"},
                    {tessarel::RwType::MultiOpenGift, "MultiOpenGift"},
                    {tessarel::RwType::FreeZennetWithRv, "FreeZennetWithRv"});
TESSAREL_ENUM_NAMES(tessarel::IntersType, {tessarel::IntersType::None, "None"},
                    {tessarel::IntersType::BeforeWin, "BeforeWin"}, {tessarel::IntersType::AfterWin, "AfterWin"},
                    {tessarel::IntersType::Settings, "Settings"});
