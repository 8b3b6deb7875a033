// Full-screen ads that drive one ad unit of the mediation SDK each: the rewarded video and the interstitial of one
// unit, and the service's app-open ad. They turn the SDK's callbacks into the events and records of the contracts.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_contracts.h"
#include "ads/applovin/extra_parameters.h"
#include "ads/applovin/load_gate.h"
#include "core/time/date_time.h"
#include "sdk/applovin.h"

namespace tessarel::applovin {

/// The callback lines, in the order loaded, load failed, displayed, display failed, clicked, hidden, revenue paid,
/// reward received.
using CallbackLines = std::array<const char*, 8>;

/// What tells the full-screen units apart: their SDK format, texts and rules.
struct FullScreenUnitRow {
  sdk::AdKind kind;
  const char* format;
  const char* className;
  /// Info lines of Initialize (none for the app-open ad, which has no guard).
  const char* attemptLine;
  const char* initializingLine;
  /// Error line of a load with an empty unit.
  const char* invalidUnitLine;
  const CallbackLines* callbackLines;
  /// How the second line with the ad information reads.
  const char* infoLine;
  enum class Bid { AnyUnit, DefaultUnitOnly, Never } bid;
  /// The unit's own callbacks only (the app-open ad takes every callback of its format).
  bool filtersUnit;
  bool fillsNetworkPlacement;
  /// The interstitial's Debug lines around a load and a show.
  bool tracesLoads;
  /// The Initialize lines end with the unit.
  bool initNamesUnit;
  /// The pre-bid answer starts the mediation load where it arrives, instead of queueing it on the main thread.
  bool loadsInBidAnswer;
};

/// The shared body of the three. Main thread, except the unit check and the bid answer, which run where the SDK calls.
class FullScreenUnitAd : public IAdFullScreen {
 public:
  FullScreenEvents& Events() override { return events_; }
  bool Enabled() const override { return !Unit().empty(); }
  /// The SDK reports the unit ready (and the SDK has started).
  bool IsLoaded() const override;
  bool IsLoading() const override { return isLoading_; }
  bool IsShowing() const override { return isShowing_; }
  AdRecord Data() const override { return records_.data; }
  AdRevenueRecord RevenueData() const override { return records_.revenue; }
  AdErrorRecord ErrorData() const override { return records_.error; }
  std::string ToString() const override { return row_.className; }

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;

  /// The revenue of the latest loaded ad, US dollars; 0 before the first.
  double Revenue() const { return revenue_; }
  /// When the unit's ad was last displayed (local time); none before that.
  const std::optional<DateTime>& LastShown() const { return lastShown_; }

 protected:
  explicit FullScreenUnitAd(const FullScreenUnitRow& row);
  virtual std::string Unit() const = 0;
  /// Loads held back while blocked (units taking the IApplovinAd role).
  void Block() { gate_.Block(); }
  void Unblock();

 private:
  void StartLoad(const std::string& unit);
  void Bid(const std::string& unit, const std::string& slot);
  void Handle(const sdk::AdCallback& callback);
  void Failed(const sdk::AdCallback& callback, AdOpError operation);

  const FullScreenUnitRow& row_;
  FullScreenEvents events_;
  bool initialized_ = false;
  bool isLoading_ = false;
  bool isShowing_ = false;
  bool watched_ = false;
  LoadGate gate_;
  double revenue_ = 0;
  std::optional<DateTime> lastShown_;
  UnitRecords records_;
  ExtraParameters extraParameters_;
  std::shared_ptr<sdk::BidRequest> amazonRequest_;
};

/// A rewarded video of one unit; `Closed` carries whether a reward arrived during the show.
class UnitRewardedVideoAd final : public FullScreenUnitAd, public IApplovinAd {
 public:
  explicit UnitRewardedVideoAd(const std::string& adUnitId);
  const std::string& AdUnitId() const { return unit_; }
  void BlockLoad() override { Block(); }
  void UnblockLoad() override { Unblock(); }

 protected:
  std::string Unit() const override { return unit_; }

 private:
  std::string unit_;
};

/// An interstitial of one unit.
class UnitInterstitialAd final : public FullScreenUnitAd, public IApplovinAd {
 public:
  explicit UnitInterstitialAd(const std::string& adUnitId);
  const std::string& AdUnitId() const { return unit_; }
  void BlockLoad() override;
  void UnblockLoad() override;

 protected:
  std::string Unit() const override { return unit_; }

 private:
  std::string unit_;
};

/// The service's app-open ad: its unit is read from the configuration at every use; never held back.
class AppOpenAd final : public FullScreenUnitAd {
 public:
  AppOpenAd();

 protected:
  std::string Unit() const override;
};

/// The plain interstitial of the mediation adapter, bound to the configured default unit, read at every use. It bids
/// whenever the pre-bid switches are on and takes every interstitial callback, whatever its unit.
namespace interstitials {
class InterstitialAd final : public FullScreenUnitAd, public IApplovinAd {
 public:
  InterstitialAd();
  void BlockLoad() override { Block(); }
  void UnblockLoad() override { Unblock(); }

 protected:
  std::string Unit() const override;
};
}  // namespace interstitials

/// The plain rewarded video of the mediation adapter, bound to the configured default unit like the interstitial.
namespace rewarded_videos {
class RewardedVideoAd final : public FullScreenUnitAd, public IApplovinAd {
 public:
  RewardedVideoAd();
  void BlockLoad() override { Block(); }
  void UnblockLoad() override { Unblock(); }

 protected:
  std::string Unit() const override;
};
}  // namespace rewarded_videos

/// `text` without surrounding white space.
std::string TrimUnit(const std::string& text);

}  // namespace tessarel::applovin
