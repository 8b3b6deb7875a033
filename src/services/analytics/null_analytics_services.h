// Back ends that stand for analytics services absent from this build: they count in the module's start-up, answer
// lookups of their interfaces, and send nothing, with a warning.
#pragma once

#include <string>

#include "services/analytics/analytics_services.h"

namespace tessarel {

/// A game-analytics service; only its null back end exists here. Optional arguments stand for the service's shorter
/// forms of each event.
namespace GameAnalytics {
// The values count up from zero, so FailedShow is 3 and Loaded is 6. A name put in the middle
// shifts the number of each later one.
enum class AdAction : std::int32_t { Undefined = 0, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
// AppOpen ends the list as 7; a new type added after it keeps the present numbers.
enum class AdType : std::int32_t {
  Undefined = 0,
  Video,
  RewardedVideo,
  Playable,
  Interstitial,
  OfferWall,
  Banner,
  AppOpen
};
// Undefined is zero, so a value-initialized AdError reads as Undefined rather than Unknown, which
// is 1. An ad event without an error passes an empty optional to SendAdEvent instead.
enum class AdError : std::int32_t {
  Undefined = 0,
  Unknown,
  Offline,
  NoFill,
  InternalError,
  InvalidRequest,
  UnableToPrecache
};
// Runs from mild to grave, Debug being 1 and Critical 5, so a comparison of severities follows the
// declaration order.
enum class ErrorSeverity : std::int32_t { Undefined = 0, Debug, Info, Warning, Error, Critical };
// The direction of a resource change is told by this value, apart from the amount that
// SendResourceEvent takes.
enum class ResourceFlowType : std::int32_t { Undefined = 0, Source, Sink };
enum class ProgressionStatus : std::int32_t { Undefined = 0, Start, Complete, Fail };
}  // namespace GameAnalytics

// Callers work against this type and compile without naming the concrete back end. No argument
// declared here has a default, so a call spells out each one, even those it leaves empty.
class IGameAnalyticsService : public IAnalyticsService {
 public:
  // An empty eventValue means the event has no number, which differs from a value of 0.
  virtual void SendDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                               const OptionalParameters& fields) = 0;
  // The amount is an integer, so a fractional price passed here loses its fraction in the implicit
  // conversion: 4.99 would arrive as 4.
  virtual void SendBusinessEvent(const std::string& currency, std::int32_t amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType,
                                 const OptionalParameters& fields) = 0;
  virtual void SendErrorEvent(GameAnalytics::ErrorSeverity severity, const std::string& message,
                              const OptionalParameters& fields) = 0;
  virtual void SendResourceEvent(GameAnalytics::ResourceFlowType flowType, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId,
                                 const OptionalParameters& fields) = 0;
  // duration and noAdReason are independent: a shown ad can carry a duration and no reason, a
  // failed one a reason and no duration. An empty optional fits both places, so mind their order.
  virtual void SendAdEvent(GameAnalytics::AdAction adAction, GameAnalytics::AdType adType, const std::string& adSdkName,
                           const std::string& adPlacement, std::optional<std::int64_t> duration,
                           std::optional<GameAnalytics::AdError> noAdReason, const OptionalParameters& fields) = 0;
  // The three progression strings are required, so a step that is not used still has to be passed
  // as some string, such as an empty one. The score can be left empty, which keeps it apart from a
  // score of 0.
  virtual void SendProgressionEvent(GameAnalytics::ProgressionStatus progressionStatus,
                                    const std::string& progression01, const std::string& progression02,
                                    const std::string& progression03, std::optional<std::int32_t> score,
                                    const OptionalParameters& fields) = 0;
  // Unlike the sends declared above it, this one takes no OptionalParameters. Nine of its ten
  // arguments are strings, so swapped ones still compile.
  virtual void SendImpressionEvent(const std::string& adUnitId, const std::string& adUnitFormat,
                                   const std::string& networkName, const std::string& placement,
                                   const std::string& creativeId, double revenue, const std::string& countryCode,
                                   const std::string& sdkName, const std::string& sdkVersion,
                                   const std::string& rawData) = 0;

 protected:
  // Protected, so code holding an IGameAnalyticsService pointer cannot delete the service through
  // it.
  ~IGameAnalyticsService() = default;
};

/// The engine vendor's analytics; only its null back end exists here. Store and currency types are opaque numbers.
class IEngineAnalyticsService : public IAnalyticsService {
 public:
  // Each event declared in this interface ends in an OptionalParameters argument, the place for
  // fields that have no argument of their own.
  virtual void SendGameStart(const OptionalParameters& data) = 0;
  // The game-over and level events share one shape: an optional index and a name. An empty index
  // stands for none given, so 0 remains usable as a real index.
  virtual void SendGameOver(std::optional<std::int32_t> index, const std::string& name,
                            const OptionalParameters& data) = 0;
  virtual void SendLevelStart(std::optional<std::int32_t> index, const std::string& name,
                              const OptionalParameters& data) = 0;
  virtual void SendLevelEnd(std::optional<std::int32_t> index, const std::string& name,
                            const OptionalParameters& data) = 0;
  virtual void SendLevelFail(std::optional<std::int32_t> index, const std::string& name,
                             const OptionalParameters& data) = 0;
  virtual void SendLevelQuit(std::optional<std::int32_t> index, const std::string& name,
                             const OptionalParameters& data) = 0;
  virtual void SendLevelSkip(std::optional<std::int32_t> index, const std::string& name,
                             const OptionalParameters& data) = 0;
  virtual void SendLevelUp(std::optional<std::int32_t> index, const std::string& name,
                           const OptionalParameters& data) = 0;
  virtual void SendScreenView(const std::string& name, const OptionalParameters& data) = 0;
  virtual void SendCutSceneStart(const std::string& name, const OptionalParameters& data) = 0;
  virtual void SendCutSceneSkip(const std::string& name, const OptionalParameters& data) = 0;
  virtual void SendFirstInteraction(const std::string& actionId, const OptionalParameters& data) = 0;
  virtual void SendTutorialBegin(const std::string& tutorialId, const OptionalParameters& data) = 0;
  // The index is required here, unlike the optional one of the level events, and comes before the
  // tutorial id. SendAchievementStep follows the same order.
  virtual void SendTutorialStep(std::int32_t stepIndex, const std::string& tutorialId,
                                const OptionalParameters& data) = 0;
  virtual void SendTutorialEnd(const std::string& tutorialId, const OptionalParameters& data) = 0;
  virtual void SendTutorialSkip(const std::string& tutorialId, const OptionalParameters& data) = 0;
  virtual void SendNotificationEnable(const OptionalParameters& data) = 0;
  virtual void SendNotificationClick(const std::string& messageId, const OptionalParameters& data) = 0;
  virtual void SendChatMsgSent(const OptionalParameters& data) = 0;
  virtual void SendAchievementUnlocked(const std::string& achievementId, const OptionalParameters& data) = 0;
  virtual void SendAchievementStep(std::int32_t stepIndex, const std::string& achievementId,
                                   const OptionalParameters& data) = 0;
  virtual void SendUserSignUp(const std::string& authNetwork, const OptionalParameters& data) = 0;
  // Four strings stand in a row, so a swapped sender and recipient still compile. SendSocialAccept
  // takes them in the same order.
  virtual void SendSocialShare(const std::string& shareType, const std::string& socialNetwork,
                               const std::string& senderId, const std::string& recipientId,
                               const OptionalParameters& data) = 0;
  virtual void SendSocialAccept(const std::string& shareType, const std::string& socialNetwork,
                                const std::string& senderId, const std::string& recipientId,
                                const OptionalParameters& data) = 0;
  // The five ad events have the same signature and differ by the method called alone. The rewarded
  // flag comes first, and a string literal passed in its place would convert to true.
  virtual void SendAdOffer(bool rewarded, const std::string& network, const std::string& placementId,
                           const OptionalParameters& data) = 0;
  virtual void SendAdStart(bool rewarded, const std::string& network, const std::string& placementId,
                           const OptionalParameters& data) = 0;
  virtual void SendAdComplete(bool rewarded, const std::string& network, const std::string& placementId,
                              const OptionalParameters& data) = 0;
  virtual void SendAdSkip(bool rewarded, const std::string& network, const std::string& placementId,
                          const OptionalParameters& data) = 0;
  virtual void SendPostAdAction(bool rewarded, const std::string& network, const std::string& placementId,
                                const OptionalParameters& data) = 0;
  virtual void SendStoreOpen(std::int32_t storeType, const OptionalParameters& data) = 0;
  virtual void SendStoreItemClick(std::int32_t storeType, const std::string& itemId, const std::string& itemName,
                                  const OptionalParameters& data) = 0;
  // The price comes second, between the context and the item id. It is a float, so a double
  // argument is rounded to about seven significant digits.
  virtual void SendIapTransaction(const std::string& transactionContext, float price, const std::string& itemId,
                                  const std::string& itemType, const std::string& level,
                                  const std::string& transactionId, const OptionalParameters& data) = 0;
  // Has the same run of strings as SendIapTransaction, led by a currency type and with an amount
  // in place of the price.
  virtual void SendItemAcquired(std::int32_t currencyType, const std::string& transactionContext, float amount,
                                const std::string& itemId, const std::string& itemType, const std::string& level,
                                const std::string& transactionId, const OptionalParameters& data) = 0;

 protected:
  // Protected for the same reason as in IGameAnalyticsService: no deletion through the interface.
  ~IEngineAnalyticsService() = default;
};

/// The three null back ends share this: a warning for every send, never Ready.
class NullAnalyticsBase {
 protected:
  NullAnalyticsBase(std::string name, std::string warning) : name_(std::move(name)), warning_(std::move(warning)) {}
  // Makes one Warning call each time, with no once-only guard: 100 sends give 100 calls.
  void Warn() const;
  // Gives a reference into this object; the ServiceName overrides return a copy, so their result
  // may outlive it.
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  // Holds just the text; the logger is looked up by name_ at each warning.
  std::string warning_;
};

// NullAnalyticsBase is a private base, since a class inherits privately unless told otherwise, so
// Warn and Name stay out of reach of callers. A new pure virtual method in IGameAnalyticsService
// needs an override here, or the static instance that gets registered no longer compiles.
class NullGameAnalyticsService final : public IGameAnalyticsService, NullAnalyticsBase {
 public:
  NullGameAnalyticsService();
  // Has nothing to start. Quillon calls it and then WhenReady, and it is WhenReady that gives the
  // result.
  void Initialize() override {}
  // Constant false, so the debugger row for this service reads false for the whole run, and code
  // that polls Ready would wait forever.
  bool Ready() const override { return false; }
  void WhenReady(std::function<void(InitializationResult)> callback) override;
  std::string ServiceName() const override { return Name(); }
  // The arguments are unnamed because nothing reads them; the event is gone after the warning.
  void SendCustom(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendDesignEvent(const std::string&, std::optional<float>, const OptionalParameters&) override { Warn(); }
  void SendBusinessEvent(const std::string&, std::int32_t, const std::string&, const std::string&, const std::string&,
                         const OptionalParameters&) override {
    Warn();
  }
  void SendErrorEvent(GameAnalytics::ErrorSeverity, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendResourceEvent(GameAnalytics::ResourceFlowType, const std::string&, float, const std::string&,
                         const std::string&, const OptionalParameters&) override {
    Warn();
  }
  void SendAdEvent(GameAnalytics::AdAction, GameAnalytics::AdType, const std::string&, const std::string&,
                   std::optional<std::int64_t>, std::optional<GameAnalytics::AdError>,
                   const OptionalParameters&) override {
    Warn();
  }
  void SendProgressionEvent(GameAnalytics::ProgressionStatus, const std::string&, const std::string&,
                            const std::string&, std::optional<std::int32_t>, const OptionalParameters&) override {
    Warn();
  }
  void SendImpressionEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, double, const std::string&, const std::string&, const std::string&,
                           const std::string&) override {
    Warn();
  }
};

// Its interface is not declared in this header, unlike those of the other two null back ends, so a
// pure virtual method added there has to be matched by an override here.
class NullFacebookAnalyticsService final : public IFacebookAnalyticsService, NullAnalyticsBase {
 public:
  NullFacebookAnalyticsService();
  void Initialize() override {}
  // Stays false even after WhenReady has called back, so the two must not be read as one signal.
  bool Ready() const override { return false; }
  void WhenReady(std::function<void(InitializationResult)> callback) override;
  std::string ServiceName() const override { return Name(); }
  void SendCustom(const std::string&, const OptionalParameters&) override { Warn(); }
  // Both overloads are overridden, because a class that declares one SendCustom hides the
  // inherited ones from calls made on the class itself.
  void SendCustom(const std::string&, std::optional<float>, const OptionalParameters&) override { Warn(); }
  // This and the typed events below take no OptionalParameters, so a caller with extra fields has
  // to use SendCustom.
  void SendAchievedLevel(const std::string&) override { Warn(); }
  void SendCompletedRegistration(const std::string&) override { Warn(); }
  void SendCompletedTutorial(const std::string&, bool) override { Warn(); }
  void SendInitiatedCheckout(const std::string&, const std::string&, std::int32_t, bool, const std::string&,
                             double) override {
    Warn();
  }
  void SendPurchased(std::int32_t, const std::string&, const std::string&, const std::string&, double) override {
    Warn();
  }
  void SendSpentCredits(const std::string&, const std::string&, double) override { Warn(); }
  void SendUnlockedAchievement(const std::string&) override { Warn(); }
};

// The one null back end that reports success, so its start-up result does not tell that engine
// events go anywhere.
class NullEngineAnalyticsService final : public IEngineAnalyticsService, NullAnalyticsBase {
 public:
  NullEngineAnalyticsService();
  // WhenReady gives the same answer whether or not this was called.
  void Initialize() override {}
  bool Ready() const override { return false; }
  /// Answers Initialized at once, though it never becomes Ready.
  void WhenReady(std::function<void(InitializationResult)> callback) override;
  std::string ServiceName() const override { return Name(); }
  // The warning names the service and not the event, so the log does not tell which of these
  // methods was called.
  void SendCustom(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendGameStart(const OptionalParameters&) override { Warn(); }
  void SendGameOver(std::optional<std::int32_t>, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendLevelStart(std::optional<std::int32_t>, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendLevelEnd(std::optional<std::int32_t>, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendLevelFail(std::optional<std::int32_t>, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendLevelQuit(std::optional<std::int32_t>, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendLevelSkip(std::optional<std::int32_t>, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendLevelUp(std::optional<std::int32_t>, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendScreenView(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendCutSceneStart(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendCutSceneSkip(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendFirstInteraction(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendTutorialBegin(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendTutorialStep(std::int32_t, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendTutorialEnd(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendTutorialSkip(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendNotificationEnable(const OptionalParameters&) override { Warn(); }
  void SendNotificationClick(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendChatMsgSent(const OptionalParameters&) override { Warn(); }
  void SendAchievementUnlocked(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendAchievementStep(std::int32_t, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendUserSignUp(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendSocialShare(const std::string&, const std::string&, const std::string&, const std::string&,
                       const OptionalParameters&) override {
    Warn();
  }
  void SendSocialAccept(const std::string&, const std::string&, const std::string&, const std::string&,
                        const OptionalParameters&) override {
    Warn();
  }
  void SendAdOffer(bool, const std::string&, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendAdStart(bool, const std::string&, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendAdComplete(bool, const std::string&, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendAdSkip(bool, const std::string&, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendPostAdAction(bool, const std::string&, const std::string&, const OptionalParameters&) override { Warn(); }
  void SendStoreOpen(std::int32_t, const OptionalParameters&) override { Warn(); }
  void SendStoreItemClick(std::int32_t, const std::string&, const std::string&, const OptionalParameters&) override {
    Warn();
  }
  // The transaction is neither checked nor recorded; the warning is the only trace it leaves.
  void SendIapTransaction(const std::string&, float, const std::string&, const std::string&, const std::string&,
                          const std::string&, const OptionalParameters&) override {
    Warn();
  }
  void SendItemAcquired(std::int32_t, const std::string&, float, const std::string&, const std::string&,
                        const std::string&, const std::string&, const OptionalParameters&) override {
    Warn();
  }
};

}  // namespace tessarel
