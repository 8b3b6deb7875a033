// Ads that the mediation SDK draws on part of the screen, one unit each: the banner of one unit (one shared object per
// unit for the whole run) and the service's MREC.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_contracts.h"
#include "ads/applovin/extra_parameters.h"
#include "ads/applovin/load_gate.h"
#include "sdk/applovin.h"

namespace tessarel::applovin {

/// What tells the banner and the MREC apart.
struct ViewUnitRow {
  sdk::AdKind kind;
  const char* format;
  const char* className;
  /// Banner lines go to Info; the MREC's to Debug, and its failures to Error.
  bool infoLevel;
  /// The callback lines: loaded, load failed, clicked, revenue paid, expanded, collapsed.
  const char* callbackLines[6];
  bool filtersUnit;
  /// Flags and LoadedStatusChanged before the SDK call (banner) or after it (MREC).
  bool flagsBeforeCreate;
  /// A new revenue record for every impression (banner), or the load's record reused (MREC).
  bool newRevenuePerImpression;
  /// Info lines of Initialize (none for the MREC), and whether they end with the unit.
  const char* attemptLine;
  const char* initializingLine;
  bool initNamesUnit;
  /// Info lines around show, hide and destroy.
  bool tracesOps;
  /// The Error line of a load with an empty unit, when the lines are not at Info level.
  const char* invalidUnitLine;
  /// Only callbacks for the unit of the current load record (none before the first load).
  bool filtersByRecord;
};

class ViewUnitAd : public IAdPartialScreen, public IApplovinAd {
 public:
  PartialScreenEvents& Events() override { return events_; }
  bool Enabled() const override { return !Unit().empty(); }
  bool IsLoaded() const override { return isLoaded_; }
  bool IsLoading() const override { return isLoading_; }
  bool IsShowing() const override { return isShowing_; }
  bool IsDestroyed() const override { return isDestroyed_; }
  AdRecord Data() const override { return records_.data; }
  AdRevenueRecord RevenueData() const override { return records_.revenue; }
  AdErrorRecord ErrorData() const override { return records_.error; }
  std::string ToString() const override { return row_.className; }

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void Hide() override;
  void Destroy() override;
  void BlockLoad() override { gate_.Block(); }
  void UnblockLoad() override;

  /// The revenue of the latest loaded ad, US dollars.
  double Revenue() const { return revenue_; }

 protected:
  explicit ViewUnitAd(const ViewUnitRow& row);
  virtual std::string Unit() const = 0;
  /// Creates the view in the SDK, which starts its loading (the banner may bid first).
  virtual void Create(const std::string& unit) = 0;
  void Line(const std::string& text, bool failure = false);
  void CreateView(const std::string& unit);
  /// Drops the SDK callbacks (banner dispose).
  void Unsubscribe();

  ExtraParameters extraParameters_;

 private:
  void SetLoading();
  void Handle(const sdk::AdCallback& callback);

  const ViewUnitRow& row_;
  PartialScreenEvents events_;
  bool initialized_ = false;
  LoadGate gate_;
  bool isLoaded_ = false;
  bool isLoading_ = false;
  bool isShowing_ = false;
  bool isDestroyed_ = true;
  double revenue_ = 0;
  UnitRecords records_;
  std::optional<sdk::Applovin::ListenerId> listener_;
};

/// The banner of one unit at the bottom of the screen. New() hands out one object per trimmed unit.
class UnitBannerAd final : public ViewUnitAd {
 public:
  static UnitBannerAd& New(const std::string& bannerAdUnitId);
  const std::string& BannerUnitId() const { return unit_; }
  /// Hidden, destroyed and deaf to the SDK for the rest of the run; New() still returns this object.
  void Dispose();

  explicit UnitBannerAd(std::string unit);

 protected:
  std::string Unit() const override { return unit_; }
  void Create(const std::string& unit) override;

 private:
  void CreateBanner(const std::string& unit);

  std::string unit_;
  std::shared_ptr<sdk::BidRequest> amazonRequest_;
};

/// The plain banner of the mediation adapter, bound to the configured default unit, read at every use; it bids on
/// every load when the pre-bid switches are on, and creates the banner straight from the pre-bid answer.
class BannerAd final : public ViewUnitAd {
 public:
  BannerAd();
  /// Hidden, destroyed and deaf to the SDK.
  void Dispose();

 protected:
  std::string Unit() const override;
  void Create(const std::string& unit) override;

 private:
  std::shared_ptr<sdk::BidRequest> amazonRequest_;
};

/// The service's medium rectangle, centred; its unit is read from the configuration at every use.
class MrecAd final : public ViewUnitAd {
 public:
  MrecAd();

 protected:
  std::string Unit() const override;
  void Create(const std::string& unit) override;
};

}  // namespace tessarel::applovin
