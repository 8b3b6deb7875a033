// Several ad units of one format side by side: each loads its own ad, and the one shown is chosen by the revenue the
// SDK reported, with ads that had their turn taken off the front so that the others get shown too.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/applovin/applovin_view_ads.h"
#include "ads/applovin/event_relay.h"
#include "ads/applovin/load_gate.h"
#include "ads/applovin/unit_full_screen_ads.h"
#include "core/services/timeout_manager.h"
#include "engine/scene/routine.h"

namespace tessarel::applovin {

/// What tells the multi-unit interstitial and rewarded video apart.
struct MultiFullScreenRow {
  const char* prefix;       // "[MULTIINTERAD]"
  const char* title;        // "Interstitial", "Rewarded Video"
  const char* lowerTitle;   // "interstitial", "rewarded video"
  const char* initLine;     // "[MULTIINTERAD] Initialize interstitials"
  const char* timeoutLine;  // "... First interstitial timeout. Continue..."
  const char* timeoutContext;
  /// The interstitial relays its selected member only and moves that subscription at each choice; the rewarded video
  /// relays every member.
  bool relaysSelectedOnly;
  /// The interstitial's extra lines (loads, blocking, shows, failures); the rewarded video's score lines have no
  /// prefix.
  bool verbose;
};

class MultiFullScreenAd : public IAdFullScreen, public IApplovinAd {
 public:
  FullScreenEvents& Events() override { return events_; }
  bool Enabled() const override;
  bool IsLoaded() const override;
  bool IsLoading() const override;
  bool IsShowing() const override;
  AdRecord Data() const override { return selected_ ? selected_->Data() : nullptr; }
  AdRevenueRecord RevenueData() const override { return selected_ ? selected_->RevenueData() : nullptr; }
  AdErrorRecord ErrorData() const override { return selected_ ? selected_->ErrorData() : nullptr; }

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void BlockLoad() override;
  void UnblockLoad() override;

  /// The member that Show shows; null without members.
  FullScreenUnitAd* Selected() const { return selected_; }
  const std::vector<std::unique_ptr<FullScreenUnitAd>>& Members() const { return members_; }

 protected:
  MultiFullScreenAd(const MultiFullScreenRow& row, std::vector<std::unique_ptr<FullScreenUnitAd>> members);
  /// The reload flag of the format in the ad module's configuration.
  virtual bool AutoLoadAfterClose() const = 0;
  virtual bool UseFirstTimeout() const = 0;
  virtual float FirstTimeout() const = 0;

 private:
  void ContinueAfterFirstAd();
  void FirstAdTimeout();
  void SelectAdByRevenue();
  void Select(FullScreenUnitAd* winner);
  std::string Line(const char* text) const { return std::string(row_.prefix) + " " + text; }
  static std::string UnitOf(const FullScreenUnitAd& ad);

  const MultiFullScreenRow& row_;
  FullScreenEvents events_;
  FullScreenRelay relay_;
  LoadGate gate_;
  FullScreenUnitAd* firstAd_ = nullptr;
  FullScreenUnitAd* selected_ = nullptr;
  std::vector<std::unique_ptr<FullScreenUnitAd>> members_;
  Callback<> continueAfterFirstAd_;
  TimeoutManager::TimeoutCallback firstAdTimeout_;
};

class MultiInterstitialAd final : public MultiFullScreenAd {
 public:
  static constexpr const char* FirstInterstitialTimeoutContext = "FirstInterstitialTimeoutContext";
  explicit MultiInterstitialAd(const std::vector<std::string>& ads);
  std::string ToString() const override { return "MultiInterstitialAd"; }

 protected:
  bool AutoLoadAfterClose() const override;
  bool UseFirstTimeout() const override;
  float FirstTimeout() const override;
};

class MultiRewardedVideoAd final : public MultiFullScreenAd {
 public:
  static constexpr const char* FirstRewardedVideoTimeoutContext = "FirstRewardedVideoTimeoutContext";
  explicit MultiRewardedVideoAd(const std::vector<std::string>& ads);
  /// The selected member's text form; empty without one.
  std::string ToString() const override { return Selected() ? Selected()->ToString() : ""; }

 protected:
  bool AutoLoadAfterClose() const override;
  bool UseFirstTimeout() const override;
  float FirstTimeout() const override;
};

/// Several banner units: the shared per-unit banners, re-chosen on a timer by revenue, with a forced rotation once the
/// one on screen has been there long enough.
class MultipleBannerAd final : public IAdPartialScreen, public IApplovinAd {
 public:
  MultipleBannerAd(const std::vector<std::string>& adUnitIds, const std::vector<UnitBannerAd*>& existingBanners);

  PartialScreenEvents& Events() override { return events_; }
  bool Enabled() const override { return selected_ && !selected_->BannerUnitId().empty(); }
  bool IsLoaded() const override { return selected_ && selected_->IsLoaded(); }
  bool IsLoading() const override { return selected_ && selected_->IsLoading(); }
  bool IsShowing() const override { return selected_ && selected_->IsShowing(); }
  bool IsDestroyed() const override { return selected_ && selected_->IsDestroyed(); }
  AdRecord Data() const override { return selected_ ? selected_->Data() : nullptr; }
  AdRevenueRecord RevenueData() const override { return selected_ ? selected_->RevenueData() : nullptr; }
  AdErrorRecord ErrorData() const override { return selected_ ? selected_->ErrorData() : nullptr; }
  std::string ToString() const override { return "MultipleBannerAd"; }

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void Hide() override;
  void Destroy() override;
  void Dispose();
  void BlockLoad() override { gate_.Block(); }
  void UnblockLoad() override;

  UnitBannerAd* Selected() const { return selected_; }
  /// Runs one choice now (the routine runs it on its timer).
  void SelectAdByRevenue();

 private:
  Routine SelectBannerRoutine();
  double SecondsSinceShown(const UnitBannerAd& banner) const;

  UnitBannerAd* selected_ = nullptr;
  std::vector<UnitBannerAd*> banners_;
  LoadGate gate_;
  std::optional<std::string> currentAdTag_;
  std::map<std::string, DateTime> lastShownDate_;
  PartialScreenEvents events_;
  PartialScreenRelay relay_;
  RoutineHandle routine_;
};

}  // namespace tessarel::applovin
