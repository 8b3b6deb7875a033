// The after-splash membership pages: a short questionnaire on the first run, then the paywall. The start-up waits
// for them through its custom process "Subscription".
#pragma once

#include <string>
#include <vector>

#include "app/config/variant_helpers.h"
#include "commerce/subscription_pages.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

class AsyncProcessPopupController;
class SimpleMessagePopupController;
class PulseAnimController;
struct PurchaseInfo;

class SubscriptionModel final : public BaseModel {
 public:
  static constexpr std::string_view ActivePageIndex = "ActivePageIndex";
  static constexpr std::string_view IsHintCostEnabled = "IsHintCostEnabled";
  static constexpr std::string_view IsSkipCostEnabled = "IsSkipCostEnabled";

 protected:
  void Initialize() override;
};

/// The pages, the dots, the buttons and the texts; relays the model's keys and its buttons as events.
class SubscriptionView final : public EmptyView<SubscriptionModel> {
 public:
  static void Describe(Type<SubscriptionView>& type);
  SubscriptionView();

  std::vector<Ref<SubscriptionPageController>> pages;
  Ref<AsyncProcessPopupController> asyncPopupController;
  Ref<SimpleMessagePopupController> subscriptionInfoController;
  Ref<ThreePointPageIndexerController> threePointIndexer;
  Ref<Node> termsAndInfoButtons;
  Ref<ui::Button> backButton;
  Ref<PulseAnimController> nextButtonAnimation;
  Ref<ui::Button> nextButton;
  Ref<ui::Button> finalButton;
  Ref<ui::Button> termOfServiceButton;
  Ref<ui::Button> privacyPolicyButton;
  Ref<ui::Button> subscriptionTermsButton;
  Ref<ui::Label> fiveMinParDayText;
  Ref<ui::Label> tenMinParDayText;
  Ref<ui::Label> twentyMinParDayText;
  Ref<ui::Label> genderSelectionText;
  Ref<ui::Label> priceInfoText;
  Ref<ui::Label> tryForFreeButtonText;
  Ref<Node> hintCostDecreaseInfo;
  Ref<Node> skipCostDecreaseInfo;

  Event<> OnNextButtonClick;
  Event<> OnBackButtonClick;
  Event<int> OnActivePageIndexChange;
  Event<bool> OnIsSkipCostEnabledChange;
  Event<bool> OnIsHintCostEnabledChange;
  Event<> OnTermOfServiceButtonClick;
  Event<> OnPrivacyPolicyButtonClick;
  Event<> OnSubscriptionTermsButtonClick;

  /// Reports each page whose kind is not its place in `pages` (the place is what the page order names).
  void ReportMismatchedPages() const;

 protected:
  void AddHandlers() override;
  void RemoveHandlers() override;

 private:
  void PageIndexChanged(bool, const ModelValue& value);
  void SkipCostChanged(bool, const ModelValue& value);
  void HintCostChanged(bool, const ModelValue& value);
};

/// The membership pages shown after the splash. Reports the start-up process "Subscription" once it is done.
class SubscriptionController final : public Controller<SubscriptionView, SubscriptionModel> {
 public:
  static void Describe(Type<SubscriptionController>& type);
  static constexpr const char* SubscriptionSequenceCompleted = "SubscriptionSequenceCompleted";

  /// The stored flag: the paywall has been reached once, so later starts open at it.
  struct SequenceCompletedFlag {
    operator bool() const;  // NOLINT(google-explicit-constructor): reads as the stored bool
    SequenceCompletedFlag& operator=(bool completed);
  };
  static inline SequenceCompletedFlag IsSubscriptionSequenceCompleted;

  /// Reports the start-up process "Subscription" as done, once a run.
  static void SetReady();

  void Initialize() override;
  void AddHandlers() override;
  /// The player's answers so far.
  const SubUserProfile& Profile() const { return profile; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int PageCount() const;
  SubscriptionPageType PageAt(int position);
  void SetTexts();
  void OnLanguageChange(const std::string&) { SetTexts(); }
  void SetActivePage(int position);
  void ShowPosition(int position);
  void Next(bool skipped);
  void NextClicked() { Next(false); }
  void StoreAnswer(SubscriptionPageType type, const std::vector<bool>& flags, int index, const std::string& text);
  void Exit();
  void ShowSubscriptionTerms();
  void OnPurchase(const PurchaseInfo& info);
  void ShowCostInfo(const Ref<Node>& info, bool shown);
  Routine ShowBackButtonLater(float delay);
  /// Writes the paywall's price line, and again each second until the store has started.
  Routine ShowPriceUntilFetched();
  Routine ReadyLater();

  SubUserProfile profile;
  SkipVariantHelper skipVariantHelper;
  HintVariantHelper hintVariantHelper;
  SubscriptionPageIndexSequenceHelper indexSequenceHelper;
  static inline bool isReady = false;
  RoutineHandle backDelay_;
  RoutineHandle priceWait_;
  RoutineHandle readyDelay_;
};

/// Whether the weekly membership is active.
bool IsSubscriptionActive();

}  // namespace tessarel
