/*
 * Runs a paged questionnaire that ends in a subscription offer and tells the start-up manager when
 * the player is done with it. Taps travel from the view's events to the controller, which stores
 * the answer and sets the page index in the model; the model's change comes back through the view
 * to ShowPosition, which redraws the screen. The model holds a position in the sequence, and
 * PageAt turns it into the page kind that indexes the view's pages. Completion of the sequence is
 * kept in the preferences, so later starts open at the last position.
 */
#include "commerce/subscription_controller.h"

#include <fmt/format.h>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/startup/app_manager.h"
#include "app/startup/game_initialize_manager.h"
#include "commerce/async_process_popup_controller.h"
#include "commerce/iap_manager.h"
#include "commerce/purchasing/merkan.h"
#include "core/extensions/preferences_ext.h"
#include "core/logging/extensions.h"
#include "core/runtime/app_storage.h"
#include "core/ui/attention_animations.h"
#include "device/links/data_consent_manager.h"
#include "device/localization/localization_manager.h"
#include "device/localization/polylo.h"
#include "device/localization/right_to_left_text.h"
#include "device/screens/message_boxes.h"
#include "engine/storage/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

TESSAREL_REGISTER(SubscriptionView);
TESSAREL_REGISTER(SubscriptionController);

namespace {

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

// Components are hidden through their node, so everything else on that node goes with them. A
// reference that is not set is ignored, which lets a layout leave parts out.
template <class T>
void Show(const Ref<T>& component, bool shown) {
  if (component) component->node().SetActive(shown);
}

// All label texts written by this file directly pass through here, so right-to-left languages get
// their correction in one place.
void Write(const Ref<ui::Label>& label, const std::string& text) {
  if (label) UtilityExtensions::CheckAndFixRTL(*label, text);
}

}  // namespace

// Before the player data has loaded (a screen looked at alone) there is no install to speak of.
bool IsFirstInstall() {
  try {
    return AppManager::IsFirstInstall();
  } catch (const std::exception&) {
    // False does not by itself skip the questionnaire: Initialize also looks at the stored
    // completion flag.
    return false;
  }
}

bool IsSubscriptionActive() { return IapManager::IsSubscriptionActive(); }

// --- model and view ---------------------------------------------------------------------------------------------

void SubscriptionModel::Initialize() {
  Set(ActivePageIndex, 0);
  // Both cost lines start as shown; the remote configuration may switch them off later in the
  // controller's Initialize.
  Set(IsHintCostEnabled, true);
  Set(IsSkipCostEnabled, true);
}

// Each field is registered under the given string. Renaming a member does not change that name, so
// the two have to be kept in step by hand.
void SubscriptionView::Describe(Type<SubscriptionView>& type) {
  type.Base<BaseView<>>();
  type.Field("pages", &SubscriptionView::pages);
  type.Field("asyncPopupController", &SubscriptionView::asyncPopupController);
  type.Field("subscriptionInfoController", &SubscriptionView::subscriptionInfoController);
  type.Field("threePointIndexer", &SubscriptionView::threePointIndexer);
  type.Field("termsAndInfoButtons", &SubscriptionView::termsAndInfoButtons);
  type.Field("backButton", &SubscriptionView::backButton);
  type.Field("nextButtonAnimation", &SubscriptionView::nextButtonAnimation);
  type.Field("nextButton", &SubscriptionView::nextButton);
  type.Field("finalButton", &SubscriptionView::finalButton);
  type.Field("termOfServiceButton", &SubscriptionView::termOfServiceButton);
  type.Field("privacyPolicyButton", &SubscriptionView::privacyPolicyButton);
  type.Field("subscriptionTermsButton", &SubscriptionView::subscriptionTermsButton);
  type.Field("fiveMinParDayText", &SubscriptionView::fiveMinParDayText);
  type.Field("tenMinParDayText", &SubscriptionView::tenMinParDayText);
  type.Field("twentyMinParDayText", &SubscriptionView::twentyMinParDayText);
  type.Field("genderSelectionText", &SubscriptionView::genderSelectionText);
  type.Field("priceInfoText", &SubscriptionView::priceInfoText);
  type.Field("tryForFreeButtonText", &SubscriptionView::tryForFreeButtonText);
  type.Field("hintCostDecreaseInfo", &SubscriptionView::hintCostDecreaseInfo);
  type.Field("skipCostDecreaseInfo", &SubscriptionView::skipCostDecreaseInfo);
}

// ShowPosition and Next use the page type's number as an index into pages, so slot 2 must hold the
// page whose type has value 2. A mismatch is only logged; empty slots are skipped.
void SubscriptionView::ReportMismatchedPages() const {
  for (std::size_t index = 0; index < pages.size(); ++index) {
    const SubscriptionPageController* page = pages[index].Get();
    if (page && static_cast<std::int32_t>(page->pageType) != static_cast<std::int32_t>(index))
      Extensions::Error(
          *this, fmt::format("Page id {0} is not compatible with page type {1}!", index, EnumName(page->pageType)));
  }
}

SubscriptionView::SubscriptionView() {
  RelayTaps(nextButton, OnNextButtonClick);
  // The final button shares the next button's event. The controller tells them apart by the kind
  // of page that is showing, not by the button.
  RelayTaps(finalButton, OnNextButtonClick);
  RelayTaps(backButton, OnBackButtonClick);
  RelayTaps(termOfServiceButton, OnTermOfServiceButtonClick);
  RelayTaps(privacyPolicyButton, OnPrivacyPolicyButtonClick);
  RelayTaps(subscriptionTermsButton, OnSubscriptionTermsButtonClick);
}

// Model changes are passed on as the view's own events, so the controller listens to the view
// alone. Every subscription here needs its twin in RemoveHandlers, with the same object and
// method, or it stays behind.
void SubscriptionView::AddHandlers() {
  if (auto* model = Model()) {
    model->Subscribe(SubscriptionModel::ActivePageIndex,
                     BaseModel::ModelCallback(this, &SubscriptionView::PageIndexChanged));
    model->Subscribe(SubscriptionModel::IsSkipCostEnabled,
                     BaseModel::ModelCallback(this, &SubscriptionView::SkipCostChanged));
    model->Subscribe(SubscriptionModel::IsHintCostEnabled,
                     BaseModel::ModelCallback(this, &SubscriptionView::HintCostChanged));
  }
}

void SubscriptionView::RemoveHandlers() {
  if (auto* model = Model()) {
    model->Unsubscribe(SubscriptionModel::ActivePageIndex,
                       BaseModel::ModelCallback(this, &SubscriptionView::PageIndexChanged));
    model->Unsubscribe(SubscriptionModel::IsSkipCostEnabled,
                       BaseModel::ModelCallback(this, &SubscriptionView::SkipCostChanged));
    model->Unsubscribe(SubscriptionModel::IsHintCostEnabled,
                       BaseModel::ModelCallback(this, &SubscriptionView::HintCostChanged));
  }
}

// The first argument is not used; only the new value matters to the listeners.
void SubscriptionView::PageIndexChanged(bool, const ModelValue& value) {
  OnActivePageIndexChange.Raise(value.As<int>());
}
void SubscriptionView::SkipCostChanged(bool, const ModelValue& value) {
  OnIsSkipCostEnabledChange.Raise(value.As<bool>());
}
void SubscriptionView::HintCostChanged(bool, const ModelValue& value) {
  OnIsHintCostEnabledChange.Raise(value.As<bool>());
}

// --- the stored flag and the start-up report --------------------------------------------------------------------

SubscriptionController::SequenceCompletedFlag::operator bool() const {
  // Read from the preferences at every use, with nothing cached; a flag that was never stored
  // counts as not completed.
  return PreferencesExt::GetBool(AppStorage::preferences(), SubscriptionSequenceCompleted, false);
}

SubscriptionController::SequenceCompletedFlag& SubscriptionController::SequenceCompletedFlag::operator=(
    bool completed) {
  // A plain assignment to the flag writes to the preferences, so setting it in ShowPosition
  // outlasts the session.
  PreferencesExt::SetBool(AppStorage::preferences(), SubscriptionSequenceCompleted, completed);
  return *this;
}

void SubscriptionController::SetReady() {
  // Both the back button and a finished purchase lead here, possibly one after the other; start-up
  // must hear of it once.
  if (isReady) return;
  isReady = true;
  if (auto* start = GameInitializeManager::Instance())
    start->OnCustomProcessInitializationCompleted("Subscription", InitializationResult::Initialized, 0);
}

// --- set-up -----------------------------------------------------------------------------------------------------

void SubscriptionController::Describe(Type<SubscriptionController>& type) { type.Base<Controller<SubscriptionView>>(); }

// Texts, variants and the dot count are prepared before the first position is set, because setting
// it can draw the page at once.
void SubscriptionController::Initialize() {
  if (auto* iap = IapManager::Instance()) iap->FetchPrices("afterSplash_Subs");
  Controller::Initialize();
  if (SubscriptionView* view = View()) view->ReportMismatchedPages();
  SetTexts();
  RemoteConfigManager::NowAndWhenReady([life = std::weak_ptr<const void>(LifeToken()), this] {
    // The callback can run long after this call, when the controller may be gone. The weak token
    // is tested before anything touches this.
    if (life.expired()) return;
    const AdmostRemoteConfig& remote = RemoteConfigManager::AdmostConfig();
    skipVariantHelper.SkipVersionConfig(remote.skipButtonVersion);
    hintVariantHelper.HintVersionConfig(remote.hintButtonVersion);
    // The result is negated: a cost line is shown only while the matching helper reports false.
    Model().Set(SubscriptionModel::IsSkipCostEnabled, !skipVariantHelper.IsSkipRvEnabledWithNoCondition());
    Model().Set(SubscriptionModel::IsHintCostEnabled, !hintVariantHelper.IsHintRvEnabledWithNoCondition());
  });
  int dots = 0;
  // Counts the intro pages among the first four positions, the same range in which ShowPosition
  // shows the dots. If three of those four are intro pages, there are three dots.
  for (int p = 0; p < PageCount() && p <= 3; ++p)
    if (IsIntroPage(PageAt(p))) ++dots;
  if (SubscriptionView* view = View(); view && view->threePointIndexer) view->threePointIndexer->SetMaxIndexCount(dots);
  // A new install or an unfinished sequence starts from the beginning with an empty profile, so
  // answers from an abandoned run are not mixed in.
  if (IsFirstInstall() || !IsSubscriptionSequenceCompleted) {
    profile = SubUserProfile{};
    SetActivePage(0);
  } else {
    // Goes straight to the last position: with 7 pages that is 6. SetActivePage is bypassed, so
    // this path does not send its screen-show analytics.
    Model().Set(SubscriptionModel::ActivePageIndex, PageCount() - 1);
  }
}

void SubscriptionController::AddHandlers() {
  SubscriptionView* view = View();
  if (!view) return;
  view->OnNextButtonClick.Add(this, &SubscriptionController::NextClicked);
  view->OnBackButtonClick.Add(this, &SubscriptionController::Exit);
  view->OnActivePageIndexChange.Add(this, &SubscriptionController::ShowPosition);
  // These handlers ask for the view again when they run, since it may have gone after the
  // subscription was made.
  view->OnIsSkipCostEnabledChange.Add(LifeToken(), [this](bool shown) {
    if (View()) ShowCostInfo(View()->skipCostDecreaseInfo, shown);
  });
  view->OnIsHintCostEnabledChange.Add(LifeToken(), [this](bool shown) {
    if (View()) ShowCostInfo(View()->hintCostDecreaseInfo, shown);
  });
  view->OnTermOfServiceButtonClick.Add(LifeToken(), [] { DataConsentManager::OpenTermsOfServices(); });
  view->OnPrivacyPolicyButtonClick.Add(LifeToken(), [] { DataConsentManager::OpenPrivacyPolicy(); });
  view->OnSubscriptionTermsButtonClick.Add(this, &SubscriptionController::ShowSubscriptionTerms);
  // Skipping takes the same path as the next button, but with no choice recorded.
  for (const auto& page : view->pages)
    if (page) page->OnSkipButtonClick.Add(LifeToken(), [this] { Next(true); });
  // OnClose only announces the wish to close; the controller then closes the popup and switches
  // off its node, the reverse of ShowSubscriptionTerms.
  if (view->subscriptionInfoController)
    view->subscriptionInfoController->OnClose.Add(LifeToken(), [this] {
      if (!View() || !View()->subscriptionInfoController) return;
      View()->subscriptionInfoController->Close();
      View()->subscriptionInfoController->node().SetActive(false);
    });
}

// These events are shared by the whole game, so the controller listens only while enabled.
// OnDisable has to remove callbacks built from the same object and method.
void SubscriptionController::OnEnable() {
  Polylo::OnLanguageChange().Add(Callback<const std::string&>(this, &SubscriptionController::OnLanguageChange));
  IapManager::OnPurchaseEvent().Add(Callback<const PurchaseInfo&>(this, &SubscriptionController::OnPurchase));
}

void SubscriptionController::OnDisable() {
  Polylo::OnLanguageChange().Remove(Callback<const std::string&>(this, &SubscriptionController::OnLanguageChange));
  IapManager::OnPurchaseEvent().Remove(Callback<const PurchaseInfo&>(this, &SubscriptionController::OnPurchase));
}

void SubscriptionController::SetTexts() {
  SubscriptionView* view = View();
  if (!view) return;
  const auto perDay = [](const char* minutes) {
    // The minutes replace {0}: with the English pattern, 5 becomes "5 min / day".
    return LocalizationManager::GetFormatted("minPerDay_X", "{0} min / day", minutes);
  };
  Write(view->fiveMinParDayText, perDay("5"));
  Write(view->tenMinParDayText, perDay("10"));
  Write(view->twentyMinParDayText, perDay("20"));
  if (auto* iap = IapManager::Instance(); iap && view->priceInfoText)
    iap->SetFormattedFreeWeeklyPriceText(*view->priceInfoText, 3);
  Write(view->tryForFreeButtonText, LocalizationManager::Get("tryFreeAndUnlock", "Try Free & Unlock"));
}

// Zero without a view, which also leaves the dot count at zero.
int SubscriptionController::PageCount() const {
  SubscriptionView* view = View();
  return view ? static_cast<int>(view->pages.size()) : 0;
}

// Separates where a page comes in the sequence from which page it is. The order is taken from the
// remote configuration at each call, so code must not assume that a position equals a page type.
SubscriptionPageType SubscriptionController::PageAt(int position) {
  return indexSequenceHelper.GetUpdatedIndex(position, RemoteConfigManager::FirebaseConfig().newSubscriptionPageOrder);
}

// --- showing a position -----------------------------------------------------------------------------------------

void SubscriptionController::SetActivePage(int position) {
  // Showing the page is left to the model's change, which reaches ShowPosition through the view;
  // this method only adds the analytics report.
  Model().Set(SubscriptionModel::ActivePageIndex, position);
  AnalyticsManager::OnAfterSplashSubscriptionScreenShow(position);
}

// Redraws the whole screen for one position, whichever page was shown before. The timers of the
// previous position are stopped first, and the offer page starts its own.
void SubscriptionController::ShowPosition(int position) {
  SubscriptionView* view = View();
  if (!view) return;
  const SubscriptionPageType kind = PageAt(position);
  // Exactly the slot with the number of the page kind is shown: if position 2 maps to a kind of
  // value 4, pages[4] is on and all others are off.
  for (std::size_t i = 0; i < view->pages.size(); ++i)
    Show(view->pages[i], static_cast<int>(i) == static_cast<int>(kind));
  Show(view->threePointIndexer, position <= 3 && IsIntroPage(kind));
  // The button's animation is meant for the first position only; nothing here turns it on again
  // when the position returns to 0.
  if (position != 0 && view->nextButtonAnimation) view->nextButtonAnimation->SetEnabled(false);
  if (position <= 3 && view->threePointIndexer) view->threePointIndexer->SetActiveIndex(position);
  const bool paywall = kind == SubscriptionPageType::FinalPage;
  Show(view->backButton, false);
  // Without this stop, a delay started by an earlier showing could reveal the back button too
  // early or on another page.
  backDelay_.Stop();
  // On the offer page the back button stays hidden until the remotely configured delay has passed;
  // on other pages it is never shown.
  if (paywall)
    backDelay_ = Run(
        ShowBackButtonLater(static_cast<float>(RemoteConfigManager::FirebaseConfig().AfterSplashSubsExitButtonDelay)));
  priceWait_.Stop();
  if (paywall) priceWait_ = Run(ShowPriceUntilFetched());
  Show(view->nextButton, !paywall);
  Show(view->finalButton, paywall);
  Show(view->termsAndInfoButtons, paywall);
  // The sequence counts as completed once the offer page is reached, whether or not the player
  // buys. The stored flag also keeps the profile summary from being logged again.
  if (paywall && !IsSubscriptionSequenceCompleted) {
    Extensions::Info(*this, "Subs Profile Summary:\n" + profile.Text());
    IsSubscriptionSequenceCompleted = true;
  }
}

Routine SubscriptionController::ShowBackButtonLater(float delay) {
  co_await Seconds(delay);
  // The view is checked again because it may have disappeared during the wait.
  if (View()) Show(View()->backButton, true);
}

Routine SubscriptionController::ShowPriceUntilFetched() {
  // The page may open before the store has started (a first run): the line shows the remote price until then.
  while (true) {
    // Manager, view and label are looked up afresh on each pass, as any of them may be gone after
    // a second of waiting; the routine then simply ends.
    IapManager* iap = IapManager::Instance();
    if (!iap || !View() || !View()->priceInfoText) co_return;
    // Read once per pass, so the pass that first finds the store ready still writes the text
    // before it ends. If the store becomes ready after 2.5 s, the passes at about 0, 1 and 2 s
    // show the earlier price and the one at 3 s is the last.
    const bool storeAnswered = Merkan::Instance().Ready();
    if (storeAnswered) iap->FetchPrices("afterSplash_Subs");
    iap->SetFormattedFreeWeeklyPriceText(*View()->priceInfoText, 3);
    if (storeAnswered) co_return;
    co_await RealSeconds(1);
  }
}

void SubscriptionController::ShowCostInfo(const Ref<Node>& info, bool shown) { Show(info, shown); }

// --- the buttons ------------------------------------------------------------------------------------------------

void SubscriptionController::Next(bool skipped) {
  // Handles next, skip and the final button. On a question page it stores the answer and moves on;
  // on the offer page it starts the purchase and stays where it is.
  SubscriptionView* view = View();
  if (!view) return;
  const int position = Model().Get<int>(SubscriptionModel::ActivePageIndex);
  const SubscriptionPageType kind = PageAt(position);
  Extensions::Info(*this, fmt::format("Active page is {0}\nUpdated index is {1}", position, EnumName(kind)));
  if (kind == SubscriptionPageType::FinalPage) {
    if (auto* iap = IapManager::Instance())
      iap->TryPurchase(PurchaseType::Weekly, view->asyncPopupController.Get(), {"subs_from_afterSplash"});
    AnalyticsManager::OnAfterSplashSubscriptionRequest();
    // The position does not change here: the screen is left through OnPurchase or the back button.
    return;
  }
  const auto index = static_cast<std::size_t>(kind);
  // A kind beyond the list gives a null page, and the lines below then produce an empty answer
  // instead of reading out of range.
  const Ref<SubscriptionPageController> page = index < view->pages.size() ? view->pages[index] : nullptr;
  const std::vector<bool> flags = page ? page->CurrentSelections() : std::vector<bool>{};
  // An index of -1 with an empty text stands for a skipped or missing page.
  const int choice = skipped || !page ? -1 : page->SelectionIfSingleChoice();
  const std::string text = skipped || !page ? std::string() : page->Selection();
  StoreAnswer(kind, flags, choice, text);
  // Gender and age may come in either order, so the test runs after both pages and can succeed
  // once the second of them is answered.
  if ((kind == SubscriptionPageType::GenderSelection || kind == SubscriptionPageType::AgeSelection) &&
      profile.IsFemale() && profile.IsOlderThan25())
    AnalyticsManager::OnAfterSplashSubscriptionFemale25Plus();
  // Has no upper limit of its own; it relies on the offer page ending the sequence by the return
  // above.
  SetActivePage(position + 1);
}

// Pages with one choice keep its index and text, while the improvement areas keep a flag per
// option because several can be chosen. Page types without a question fall to default and leave
// the profile as it is.
void SubscriptionController::StoreAnswer(SubscriptionPageType type, const std::vector<bool>& flags, int index,
                                         const std::string& text) {
  switch (type) {
    case SubscriptionPageType::PrimaryGoal:
      profile.PrimaryGoalIndex = index;
      profile.PrimaryGoal = text;
      break;
    case SubscriptionPageType::ImprovementAreas:
      profile.ImprovementAreasSelection = flags;
      profile.ImprovementAreas = text;
      break;
    case SubscriptionPageType::GenderSelection:
      profile.GenderIndex = index;
      profile.Gender = text;
      // The chosen gender's text is also written to a label of the view, so going through this
      // page updates what that label shows.
      if (View()) Write(View()->genderSelectionText, text);
      break;
    case SubscriptionPageType::AgeSelection:
      profile.AgeIndex = index;
      profile.Age = text;
      break;
    case SubscriptionPageType::DailyGoal:
      profile.DailyGoalIndex = index;
      profile.DailyGoal = text;
      break;
    default:
      break;
  }
}

void SubscriptionController::Exit() {
  // Reports to start-up first and sends the analytics afterwards. If a purchase has already
  // reported, SetReady does nothing, but the close event is still sent.
  SetReady();
  AnalyticsManager::OnAfterSplashSubscriptionScreenClose();
}

void SubscriptionController::ShowSubscriptionTerms() {
  SubscriptionView* view = View();
  if (!view || !view->subscriptionInfoController) return;
  auto& info = *view->subscriptionInfoController;
  // The disclaimer is fetched at each opening, so it can follow changes of price or language.
  // Without a manager the popup keeps the message it had.
  if (auto* iap = IapManager::Instance()) info.SetMessage(iap->GetWeeklyDisclaimerText());
  info.node().SetActive(true);
  info.Open();
}

void SubscriptionController::OnPurchase(const PurchaseInfo& info) {
  // A purchase may arrive without a catalogue entry, hence the null check. Products other than the
  // weekly subscription do not end this screen.
  if (!info.purchasedProduct || info.purchasedProduct->Id() != IapItems::WeeklyIdentifier) return;
  AnalyticsManager::OnAfterSplashSubscriptionSuccess();
  // A second purchase event restarts the wait, so only one delayed report is pending.
  readyDelay_.Stop();
  readyDelay_ = Run(ReadyLater());
}

// Waits one second of real time after the purchase before start-up is told. If the back button
// reports during that second, the later call to SetReady has no effect.
Routine SubscriptionController::ReadyLater() {
  co_await RealSeconds(1);
  SetReady();
}

}  // namespace tessarel
