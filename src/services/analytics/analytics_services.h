// The interfaces of the analytics back ends: the one the analytics module starts, and the typed ones that callers
// look up with Quillon::Service<T>().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/modules/initialization_result.h"
#include "services/analytics/analytics_value.h"

namespace tessarel {

/// What every analytics back end offers the module.
class IAnalyticsService {
 public:
  // The shown back ends forward this to their StartUp base. The outcome arrives through
  // WhenReady(), not as a return value.
  virtual void Initialize() = 0;
  // No table and an empty table are distinct inputs, and each back end decides what to do with
  // them. The purchase back end sends nothing here and only logs a warning.
  virtual void SendCustom(const std::string& eventName, const OptionalParameters& parameters) = 0;
  virtual bool Ready() const = 0;
  virtual void WhenReady(std::function<void(InitializationResult)> callback) = 0;
  /// The back end's type name, for the module's lines.
  virtual std::string ServiceName() const = 0;

 protected:
  // Protected and not virtual: code holding an interface pointer cannot delete the back end
  // through it, so these pointers are for calling and never for owning. The typed interfaces below
  // repeat the pattern.
  ~IAnalyticsService() = default;
};

/// The app analytics back end.
class IFirebaseAnalyticsService : public IAnalyticsService {
 public:
  // With no extra table the Firebase back end logs the bare event name. With a table, even an
  // empty one, it uses the call that takes a parameter list. The two tutorial events work the same
  // way.
  virtual void SendAppOpen(const OptionalParameters& extra) = 0;
  // The texts reach the event as ad source, ad unit name, ad format and ad platform, in the order
  // networkName, adUnitId, adFormat, sdkSource. Swapped arguments still compile, so check the
  // order at the call.
  virtual void SendAdImpression(double revenue, const std::string& networkName, const std::string& adUnitId,
                                const std::string& adFormat, const std::string& sdkSource, const std::string& currency,
                                const OptionalParameters& extra) = 0;
  // The token is not the final event name: the Firebase back end looks it up with
  // QuillonUtility::GetToken, and it logs an error and sends nothing when the token is empty.
  virtual void SendCustomInAppPurchase(const std::string& token, const std::string& itemId,
                                       const std::string& currencyCode, float price,
                                       const OptionalParameters& extra) = 0;
  // The amount's type picks the overload and the kind that is sent. A plain int such as 5 converts
  // equally well to std::int64_t and double, so the call is ambiguous; pass a std::int64_t or a
  // double. The spend events have the same pair.
  virtual void SendEarnVirtualCurrency(const std::string& currency, std::int64_t amount,
                                       const OptionalParameters& extra) = 0;
  virtual void SendEarnVirtualCurrency(const std::string& currency, double amount, const OptionalParameters& extra) = 0;
  virtual void SendLevelStart(const std::string& levelName, const OptionalParameters& extra) = 0;
  // The Firebase back end sends success as the text "True" or "False", not as a number.
  virtual void SendLevelEnd(const std::string& levelName, bool success, const OptionalParameters& extra) = 0;
  virtual void SendLevelUp(std::int64_t level, const OptionalParameters& extra) = 0;
  // The same event as the overload above, with the character added as one more parameter.
  virtual void SendLevelUp(std::int64_t level, const std::string& character, const OptionalParameters& extra) = 0;
  virtual void SendScreenView(const std::string& screenClass, const std::string& screenName,
                              const OptionalParameters& extra) = 0;
  virtual void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName, std::int64_t amount,
                                        const OptionalParameters& extra) = 0;
  virtual void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName, double amount,
                                        const OptionalParameters& extra) = 0;
  virtual void SendTutorialBegin(const OptionalParameters& extra) = 0;
  virtual void SendTutorialEnd(const OptionalParameters& extra) = 0;

 protected:
  ~IFirebaseAnalyticsService() = default;
};

/// The install's attribution as the attribution service reports it.
class IAttributionInfo {
 public:
  // Public and virtual, unlike the back ends' destructors, because attributions are shared through
  // pointers to this interface and may be destroyed through it.
  virtual ~IAttributionInfo() = default;
  virtual std::string adid() const = 0;
  virtual std::string network() const = 0;
  virtual std::string adgroup() const = 0;
  virtual std::string campaign() const = 0;
  virtual std::string creative() const = 0;
  virtual std::string clickLabel() const = 0;
  virtual std::string trackerName() const = 0;
  virtual std::string trackerToken() const = 0;
  virtual std::string costType() const = 0;
  // An optional, so a reader has to handle an attribution that carries no cost before using the
  // number.
  virtual std::optional<double> costAmount() const = 0;
  virtual std::string costCurrency() const = 0;
  virtual std::string fbInstallReferrer() const = 0;
};

/// The empty attribution: every text empty, cost amount 0.
class NullAttribution final : public IAttributionInfo {
 public:
  // Returns a shared pointer like any real attribution, so a holder can start with it and skip
  // null checks, as AdjustAnalyticsService does.
  static std::shared_ptr<const IAttributionInfo> Instance();
  std::string adid() const override { return {}; }
  std::string network() const override { return {}; }
  std::string adgroup() const override { return {}; }
  std::string campaign() const override { return {}; }
  std::string creative() const override { return {}; }
  std::string clickLabel() const override { return {}; }
  std::string trackerName() const override { return {}; }
  std::string trackerToken() const override { return {}; }
  std::string costType() const override { return {}; }
  // This is a present value of 0.0, not std::nullopt: has_value() is true even for the empty
  // attribution, so it cannot be used to detect one.
  std::optional<double> costAmount() const override { return 0.0; }
  std::string costCurrency() const override { return {}; }
  std::string fbInstallReferrer() const override { return {}; }
};

using AttributionChangedDelegate = std::function<void(std::shared_ptr<const IAttributionInfo>)>;

/// The attribution back end.
class IAdjustAnalyticsService : public IAnalyticsService {
 public:
  virtual void SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                             const std::string& placement, const std::string& sdkSource,
                             const std::string& currency) = 0;
  // Takes a source and a ready payload in place of the separate revenue fields above. Two texts
  // select it.
  virtual void SendAdRevenue(const std::string& source, const std::string& payload) = 0;
  virtual void SendECPMEvent(const std::string& eventName, double ecpm, const std::string& currency) = 0;
  virtual void SendInAppPurchaseRevenueEvent(const std::string& eventName, double price,
                                             const std::string& currency) = 0;
  virtual void SendInAppPurchaseRevenueEvent(const std::string& eventName, const std::string& transactionId,
                                             double price, const std::string& currency) = 0;
  virtual void UpdateConversion(std::int32_t conversionValue) = 0;
  virtual std::shared_ptr<const IAttributionInfo> GetAttribution() = 0;
  // Takes one delegate by value. The attribution it receives is shared and const, so a receiver
  // may keep it but not change it.
  virtual void SetAttributionChangeCallback(AttributionChangedDelegate callback) = 0;

 protected:
  ~IAdjustAnalyticsService() = default;
};

/// The purchase analytics back end.
class IAdmostAnalyticsService : public IAnalyticsService {
 public:
  // The Admost back end ignores the identifier, drops the call with an error when the receipt is
  // blank, and sends localPrice as a decimal text of seven significant digits.
  virtual void SendIapEvent(const std::vector<std::string>& tags, const std::string& identifier,
                            const std::string& receipt, const std::string& isoCurrencyCode, float localPrice) = 0;

 protected:
  ~IAdmostAnalyticsService() = default;
};

/// A social analytics back end; only its null back end exists in this build.
class IFacebookAnalyticsService : public IAnalyticsService {
 public:
  // Declaring this overload hides the inherited two-argument SendCustom, and the using-declaration
  // at the end of the public part brings it back. Without that, callers holding this interface
  // could not send an event without a valueToSum argument.
  virtual void SendCustom(const std::string& eventName, std::optional<float> valueToSum,
                          const OptionalParameters& parameters) = 0;
  virtual void SendAchievedLevel(const std::string& level) = 0;
  virtual void SendCompletedRegistration(const std::string& registrationMethod) = 0;
  virtual void SendCompletedTutorial(const std::string& contentId, bool success) = 0;
  virtual void SendInitiatedCheckout(const std::string& contentId, const std::string& contentType,
                                     std::int32_t numItems, bool paymentInfoAvailable, const std::string& currency,
                                     double totalPrice) = 0;
  // The content type comes before the content id here, the reverse of SendInitiatedCheckout and
  // SendSpentCredits. Both are strings, so a swap compiles.
  virtual void SendPurchased(std::int32_t numItems, const std::string& contentType, const std::string& contentId,
                             const std::string& currency, double price) = 0;
  virtual void SendSpentCredits(const std::string& contentId, const std::string& contentType, double totalValue) = 0;
  virtual void SendUnlockedAchievement(const std::string& description) = 0;
  using IAnalyticsService::SendCustom;

 protected:
  ~IFacebookAnalyticsService() = default;
};

}  // namespace tessarel
