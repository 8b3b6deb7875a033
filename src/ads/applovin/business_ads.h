// The mediation service's banner, interstitial and rewarded video: each chooses, when built, which concrete ad does the
// work, passes that ad's events on as its own and can hold its own loading back. The banner can start with a fast
// banner that holds the other formats' loading back until it has been shown or a time-out has passed.
#pragma once

#include <memory>

#include "ads/applovin/event_relay.h"
#include "ads/applovin/load_gate.h"
#include "ads/applovin/multi_ads.h"

namespace tessarel::applovin {

/// What tells the interstitial and rewarded strategies apart: their log lines ("{0}" is the current ad's text form)
/// and whether a show passes its tag on.
struct BusinessRow {
  const char* initLine;
  const char* loadLine;
  /// A load held back; none for the rewarded video, which says nothing then.
  const char* heldLine;
  const char* showLine;
  const char* blockLine;
  const char* unblockLine;
  /// The load held back runs now.
  const char* requestedLine;
  bool passesTag;
};

/// The interstitial and rewarded strategies: a fixed current ad, chosen at construction, whose loading the strategy
/// can hold back itself (the block is never passed down).
class BusinessFullScreenAd : public IAdFullScreen, public IApplovinAd {
 public:
  FullScreenEvents& Events() override { return events_; }
  bool Enabled() const override { return current_->Enabled(); }
  bool IsLoaded() const override { return current_->IsLoaded(); }
  bool IsLoading() const override { return current_->IsLoading(); }
  bool IsShowing() const override { return current_->IsShowing(); }
  AdRecord Data() const override { return current_->Data(); }
  AdRevenueRecord RevenueData() const override { return current_->RevenueData(); }
  AdErrorRecord ErrorData() const override { return current_->ErrorData(); }

  IAdFullScreen& Current() const { return *current_; }

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void BlockLoad() override;
  void UnblockLoad() override;

 protected:
  explicit BusinessFullScreenAd(const BusinessRow& row) : relay_(events_), row_(row) {}
  /// Forwards the current ad's events from now on.
  void Adopt(IAdFullScreen& current);

  FullScreenEvents events_;
  FullScreenRelay relay_;

 private:
  void Line(const char* text) const;

  const BusinessRow& row_;
  IAdFullScreen* current_ = nullptr;
  LoadGate gate_;
};

/// The multi-unit interstitial when interstitial optimization is on, else the default unit's. Shows drop the tag.
class BusinessInterstitialAd final : public BusinessFullScreenAd {
 public:
  BusinessInterstitialAd();
  std::string ToString() const override { return "BusinessInterstitialAd"; }

 private:
  std::unique_ptr<IAdFullScreen> ad_;
};

/// Builds both the multi-unit and the default rewarded video and uses the one that the optimization switch names.
class BusinessRewardedVideoAd final : public BusinessFullScreenAd {
 public:
  BusinessRewardedVideoAd();
  std::string ToString() const override { return "BusinessRewardedVideoAd"; }

 private:
  std::unique_ptr<MultiRewardedVideoAd> multiAd_;
  std::unique_ptr<UnitRewardedVideoAd> defaultAd_;
};

/// The banner: the fast banner first when configured, then the multi-unit or the default banner.
class BusinessBannerAd final : public IAdPartialScreen, public IApplovinAd {
 public:
  static constexpr const char* FastBannerTimeoutContext = "FastBannerTimeout";

  BusinessBannerAd();
  std::string ToString() const override { return "BusinessBannerAd"; }

  PartialScreenEvents& Events() override { return events_; }
  bool Enabled() const override { return current_->Enabled(); }
  bool IsLoaded() const override { return current_->IsLoaded(); }
  bool IsLoading() const override { return current_->IsLoading(); }
  bool IsShowing() const override { return current_->IsShowing(); }
  bool IsDestroyed() const override { return current_->IsDestroyed(); }
  AdRecord Data() const override { return current_->Data(); }
  AdRevenueRecord RevenueData() const override { return current_->RevenueData(); }
  AdErrorRecord ErrorData() const override { return current_->ErrorData(); }

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void Hide() override;
  void Destroy() override;
  void Dispose();
  void BlockLoad() override;
  void UnblockLoad() override;

  IAdPartialScreen& Current() const { return *current_; }
  /// The fast phase is running: the fast banner loads and the other formats are held back.
  bool InFastPhase() const { return fastPhase_; }

 private:
  void StartFastPhase();
  void OnFastBannerTimeout();
  void OnContinueAfterFastBanner();
  void SwitchToMultiBanner();
  void StartDefaultBanner();
  void MultiBannerOnLoadedAfterFastBanner();
  void DefaultBannerOnLoadedAfterFastBanner();
  void ForEachOtherFormat(void (IApplovinAd::*operation)());
  std::string Which() const;
  void Forward(IAdPartialScreen& banner);
  void Unforward(IAdPartialScreen& banner);

  PartialScreenEvents events_;
  PartialScreenRelay relay_;
  std::optional<std::string> adTag_;
  LoadGate gate_;
  bool showMultiBannerAfterFastBanner_ = false;
  bool fastPhase_ = false;
  bool defaultPending_ = false;
  IAdPartialScreen* current_ = nullptr;
  UnitBannerAd* fastBanner_ = nullptr;
  std::unique_ptr<MultipleBannerAd> multiBanner_;
  UnitBannerAd* defaultBanner_ = nullptr;
  Callback<> continueAfterFastBanner_;
  Callback<> multiLoadedAfterFast_;
  Callback<> defaultLoadedAfterFast_;
  TimeoutManager::TimeoutCallback fastBannerTimeout_;
};

}  // namespace tessarel::applovin
