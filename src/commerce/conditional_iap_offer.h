// The timed purchase offers: what the level manager asks of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/runtime/callback.h"
#include "core/screens/controller.h"
#include "engine/scene/enum_names.h"

namespace tessarel {

enum class OfferType : std::int32_t {
  None = 0,
  Zennets500 = 1,
  OstrelsChoice = 2,
  RemoveAds = 3,
  RemoveAdsNoDiscount = 4,
  Zennets500NoDiscount = 5,
  OstrelsChoiceNoDiscount = 6,
};

/// The countdowns of the offers that fall due after a number of win pages, kept in the preferences so a started
/// countdown carries over to later runs. The first interstitial of a run may start one of the two remove-ads offers.
/// The level manager makes one per run. Main thread only.
class ConditionalIapOfferHelper {
 public:
  static constexpr int INTERS_COUNT_TO_TRIGGER_OFFER = 1;

  /// Listens for the first interstitial of the run.
  ConditionalIapOfferHelper();
  ~ConditionalIapOfferHelper();
  ConditionalIapOfferHelper(const ConditionalIapOfferHelper&) = delete;
  ConditionalIapOfferHelper& operator=(const ConditionalIapOfferHelper&) = delete;

  bool IsConditionalOfferEnabled() const;
  bool IsInterstitialOfferEnabled() const;
  bool IsEnabled() const;
  /// The remove-ads offer the first interstitial starts; None (logged) for a version other than 1 or 2.
  OfferType FirstInterstitialRemoveAdsOfferVariant() const;

  /// Counts every started offer down by one win; the offer now due, or None.
  OfferType OnLevelComplete();
  /// Starts or stops an offer's countdown; a running countdown is never lengthened. `from` names the trigger in the
  /// log.
  void SetOfferActive(OfferType offer, bool active, int countdown, const std::string& from);
  /// The first-interstitial trigger: fires once a run.
  void OnInterstitialShown();

  int IntersCountInSession = 0;

  /// The stored countdown and started flag of an offer with a countdown (offers 1 to 4).
  static int Countdown(OfferType offer);
  static bool IsStarted(OfferType offer);

 private:
  std::size_t listenerKey_ = 0;
  bool listening_ = false;
};

/// The timed offer popup.
class ConditionalIapOfferController : public Controller<> {
 public:
  using Controller<>::Initialize;
  void Initialize(OfferType offer, std::function<void()> callback);
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::OfferType, {tessarel::OfferType::None, "None"},
                    {tessarel::OfferType::Zennets500, "Zennets500"},
                    {tessarel::OfferType::OstrelsChoice, "OstrelsChoice"},
                    {tessarel::OfferType::RemoveAds, "RemoveAds"},
                    {tessarel::OfferType::RemoveAdsNoDiscount, "RemoveAdsNoDiscount"},
                    {tessarel::OfferType::Zennets500NoDiscount, "Zennets500NoDiscount"},
                    {tessarel::OfferType::OstrelsChoiceNoDiscount, "OstrelsChoiceNoDiscount"});
