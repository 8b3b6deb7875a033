/*
 * Runs the popup that trades a watched video for a hint, a skip or Zennet, and the small button
 * that advertises such an offer. SetForReward fixes the reward and puts the texts into the model,
 * whose subscriptions pass them on to the view. A tap on the main button leads through
 * WatchRewarded to Rewarded, which grants the reward, calls the callback with true and closes the
 * popup; Exit calls it with false and closes. The free-item button is independent of the popup and
 * only raises an event with its reward.
 */
#include "app/screens/game/free_hint_skip.h"

#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/screens/game/play_context.h"
#include "core/logging/extensions.h"
#include "core/runtime/game_runtime.h"
#include "device/localization/localization_manager.h"
#include "device/localization/polylo.h"
#include "device/localization/right_to_left_text.h"
#include "device/screens/art_picture.h"
#include "engine/scene/enum_names.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "profile/profile_manager.h"

namespace tessarel {

TESSAREL_REGISTER(FreeHintSkipView);
TESSAREL_REGISTER(FreeHintSkipController);
TESSAREL_REGISTER(FreeItemButtonController);
// Three GUI states share this controller, and the state does not select the reward. Whoever opens
// the popup has to call SetForReward, or it stays at its default, Hint.
TESSAREL_SCREEN(GuiState::FreeHintWithRv, FreeHintSkipController, GuiOpening::CloseTopPush);
TESSAREL_SCREEN(GuiState::FreeSkipWithRv, FreeHintSkipController, GuiOpening::CloseTopPush);
TESSAREL_SCREEN(GuiState::FreeZennetWithRv, FreeHintSkipController, GuiOpening::CloseTopPush);

namespace {

// Title, button and info texts all pass through here, so right-to-left languages are handled in
// one place. A label missing from the layout is skipped.
void SetLabel(const Ref<ui::Label>& label, const std::string& text) {
  if (label) UtilityExtensions::CheckAndFixRTL(*label, text);
}

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

std::string NotSupported(RewardType reward) { return EnumName(reward) + " is not supported."; }

}  // namespace

// --- model and view
// ---------------------------------------------------------------------------------------------------

void FreeHintSkipModel::Initialize() {
  // Starting values that match the controller's default reward; SetTexts replaces them with
  // localized ones.
  Set(TitleMessage, "EARN FREE HINT");
  Set(ButtonMessage, "GET FREE HINT!");
  Set(InfoMessage, "Watch a quick video to receive A FREE HINT!");
}

void FreeHintSkipView::Describe(Type<FreeHintSkipView>& type) {
  type.Base<BaseView<>>();
  type.Field("getFreeHintSkipButton", &FreeHintSkipView::getFreeHintSkipButton);
  type.Field("exitButton", &FreeHintSkipView::exitButton);
  type.Field("titleText", &FreeHintSkipView::titleText);
  type.Field("subTitleText", &FreeHintSkipView::subTitleText);
  type.Field("subTitleText2", &FreeHintSkipView::subTitleText2);
  type.Field("buttonText", &FreeHintSkipView::buttonText);
  type.Field("infoText", &FreeHintSkipView::infoText);
  type.Field("_hintIconGroup", &FreeHintSkipView::_hintIconGroup);
  type.Field("_skipIconGroup", &FreeHintSkipView::_skipIconGroup);
  type.Field("_zennetIconGroup", &FreeHintSkipView::_zennetIconGroup);
}

FreeHintSkipView::FreeHintSkipView() {
  // Taps are relayed to the view's own events, so the controller subscribes to those and does not
  // touch the buttons.
  RelayTaps(getFreeHintSkipButton, OnGetFreeHintSkipButtonClick);
  RelayTaps(exitButton, OnExitButtonClick);
}

// A layout without an exit button reports false, the same as a hidden one.
bool FreeHintSkipView::IsExitButtonActive() const { return exitButton && exitButton->node().activeSelf(); }

void FreeHintSkipView::SetIsExitButtonActive(bool active) {
  if (exitButton) exitButton->node().SetActive(active);
}

void FreeHintSkipView::SetTitleText(const std::string& text) { SetLabel(titleText, text); }
void FreeHintSkipView::SetButtonText(const std::string& text) { SetLabel(buttonText, text); }
void FreeHintSkipView::SetInfoText(const std::string& text) { SetLabel(infoText, text); }

void FreeHintSkipView::SetSubTitlesActive(bool active) {
  if (subTitleText) subTitleText->node().SetActive(active);
  if (subTitleText2) subTitleText2->node().SetActive(active);
}

// Each group is set on every call, so switching rewards also hides the group shown before. A
// reward other than these three hides them all.
void FreeHintSkipView::SetIcons(RewardType reward) {
  Show(_hintIconGroup, reward == RewardType::Hint);
  Show(_skipIconGroup, reward == RewardType::Skip);
  Show(_zennetIconGroup, reward == RewardType::Zennet);
}

// --- controller
// -------------------------------------------------------------------------------------------------------

void FreeHintSkipController::Describe(Type<FreeHintSkipController>& type) { type.Base<Controller<FreeHintSkipView>>(); }

void FreeHintSkipController::AddHandlers() {
  if (FreeHintSkipView* view = View()) {
    view->OnGetFreeHintSkipButtonClick.Add(this, &FreeHintSkipController::WatchRewarded);
    view->OnExitButtonClick.Add(this, &FreeHintSkipController::Exit);
  }
  // The model is subscribed to even when there is no view; the three handlers check for the view
  // themselves when a text changes.
  Model().Subscribe(FreeHintSkipModel::TitleMessage, BaseModel::ModelCallback(this, &FreeHintSkipController::OnTitle));
  Model().Subscribe(FreeHintSkipModel::ButtonMessage,
                    BaseModel::ModelCallback(this, &FreeHintSkipController::OnButton));
  Model().Subscribe(FreeHintSkipModel::InfoMessage, BaseModel::ModelCallback(this, &FreeHintSkipController::OnInfo));
}

void FreeHintSkipController::OnEnable() {
  Polylo::OnLanguageChange().Add(Callback<const std::string&>(this, &FreeHintSkipController::OnLanguageChange));
}

void FreeHintSkipController::OnDisable() {
  // Must name the same object and method as OnEnable for the subscription to be found and removed.
  Polylo::OnLanguageChange().Remove(Callback<const std::string&>(this, &FreeHintSkipController::OnLanguageChange));
}

void FreeHintSkipController::SetForReward(RewardType reward, std::function<void(bool)> callback, bool isSpecialLevel) {
  // Stored first because SetTexts reads it, both below and on later language changes.
  _rewardType = reward;
  switch (reward) {
    case RewardType::Skip:
      rwFrom = RwType::FreeSkipWithRv;
      break;
    case RewardType::Hint:
      rwFrom = RwType::FreeHintWithRv;
      break;
    case RewardType::Zennet:
      rwFrom = RwType::FreeZennetWithRv;
      break;
    default:
      Extensions::Error(*this, NotSupported(reward));
  }
  if (FreeHintSkipView* view = View()) {
    view->SetIcons(reward);
    view->SetSubTitlesActive(isSpecialLevel);
    // The exit button starts hidden on each call and returns only through ShowExitButtonLater.
    view->SetIsExitButtonActive(false);
  }
  // Stops the delay of an earlier call, which could otherwise show the exit button too soon for
  // this offer.
  exitDelay_.Stop();
  exitDelay_ = Run(ShowExitButtonLater(static_cast<float>(play::GameRemote().FreeHintPopupExitButtonDelay)));
  SetTexts();
  _rewardedCallback = std::move(callback);
}

Routine FreeHintSkipController::ShowExitButtonLater(float delay) {
  co_await Seconds(delay);
  // The view is looked up again after the wait, since it may be gone by then.
  if (View()) View()->SetIsExitButtonActive(true);
}

// Works from the stored reward alone, so a language change can rerun it without the caller.
// Writing to the model is enough to update the labels, through OnTitle, OnButton and OnInfo.
void FreeHintSkipController::SetTexts() {
  struct Texts {
    const char *titleKey, *title, *buttonKey, *button, *infoKey, *info;
  };
  Texts texts{};
  switch (_rewardType) {
    case RewardType::Skip:
      texts = {"FreeSkipTitle",  "EARN FREE SKIP",  "GetMoreCoinFromSkip",
               "GET FREE SKIP!", "FreeSkipMessage", "Watch a quick video to receive A FREE SKIP!"};
      break;
    case RewardType::Hint:
      texts = {"FreeHintTitle",  "EARN FREE HINT",  "GetMoreCoinFromHint",
               "GET FREE HINT!", "FreeHintMessage", "Watch a quick video to receive A FREE HINT!"};
      break;
    case RewardType::Zennet:
      // The null info key marks the one text that contains an amount. It is formatted below from
      // ZennetAmount and reads "Watch a quick video to receive 100 ZENNET POINTS!" in English.
      texts = {"FreeZennetTitle", "EARN FREE ZENNETS", "GetMoreCoinFromZennet", "GET FREE ZENNETS!", nullptr, nullptr};
      break;
    default:
      Extensions::Error(*this, NotSupported(_rewardType));
      // Leaves before the model is written, so the previous texts stay in place.
      return;
  }
  Model().Set(FreeHintSkipModel::TitleMessage, LocalizationManager::Get(texts.titleKey, texts.title));
  Model().Set(FreeHintSkipModel::ButtonMessage, LocalizationManager::Get(texts.buttonKey, texts.button));
  Model().Set(FreeHintSkipModel::InfoMessage,
              texts.infoKey ? LocalizationManager::Get(texts.infoKey, texts.info)
                            : LocalizationManager::GetFormatted("FreeZennetMessage_x",
                                                                "Watch a quick video to receive {0} ZENNET POINTS!",
                                                                std::to_string(ZennetAmount)));
}

void FreeHintSkipController::WatchRewarded() {
  // The video can end after this controller is destroyed. The weak life token is therefore checked
  // before `this` is used. The second handler is empty: it grants nothing and leaves the popup
  // open.
  play::WatchRewarded(
      [life = std::weak_ptr<const void>(LifeToken()), this] {
        if (!life.expired()) Rewarded();
      },
      [] {}, rwFrom);
}

void FreeHintSkipController::Rewarded() {
  // The profile manager is asked for only while the runtime is attached, and one that is not ready
  // counts as absent. The null checks below then skip the grant.
  ProfileManager* profile = GameRuntime::IsAttached() ? ProfileManager::Instance() : nullptr;
  if (profile && !profile->IsReady()) profile = nullptr;
  switch (_rewardType) {
    case RewardType::Skip:
      if (profile) profile->AddSkip(1);
      break;
    case RewardType::Hint:
      if (profile) profile->AddHint(1);
      break;
    case RewardType::Zennet:
      // Uses the same constant as the info text, so the amount promised and the amount credited
      // cannot drift apart.
      if (profile) profile->AddCoin(ZennetAmount);
      break;
    default:
      Extensions::Error(*this, EnumName(_rewardType) + " is not supported");
      return;
  }
  // Runs after the grant, so the callback already sees the updated profile. The function is copied
  // first, which keeps it alive while it runs even if it calls SetForReward and replaces the
  // stored one.
  if (auto callback = _rewardedCallback) callback(true);
  UIManager::Finish(*this);
}

void FreeHintSkipController::Exit() {
  // Uses a local copy for the same reason as in Rewarded; an empty callback is skipped and the
  // popup still closes.
  if (auto callback = _rewardedCallback) callback(false);
  UIManager::Finish(*this);
}

void FreeHintSkipController::OnTitle(bool, const ModelValue& value) {
  // The value is read as a string, so whatever is stored under the three message keys must be one.
  if (View()) View()->SetTitleText(value.As<std::string>());
}
void FreeHintSkipController::OnButton(bool, const ModelValue& value) {
  if (View()) View()->SetButtonText(value.As<std::string>());
}
void FreeHintSkipController::OnInfo(bool, const ModelValue& value) {
  if (View()) View()->SetInfoText(value.As<std::string>());
}

// --- free-item button
// -------------------------------------------------------------------------------------------------

void FreeItemButtonController::Describe(Type<FreeItemButtonController>& type) {
  type.Field("_icons", &FreeItemButtonController::_icons);
  type.Field("_button", &FreeItemButtonController::_button);
  type.Field("_zennetSprite", &FreeItemButtonController::_zennetSprite);
  type.Field("_hintSprite", &FreeItemButtonController::_hintSprite);
  type.Field("_skipSprite", &FreeItemButtonController::_skipSprite);
}

void FreeItemButtonController::OnCreate() {
  // A button assigned in the layout wins; otherwise the one on this node is used. With neither,
  // OnButtonClick is not raised by taps.
  if (!_button) _button = node().Get<ui::Button>();
  if (_button) _button->clicked.Add(this, &FreeItemButtonController::Clicked);
}

void FreeItemButtonController::Initialize(RewardType reward) {
  _reward = reward;
  // Points at the configured name for the reward; null marks a reward that has no picture here.
  const std::string* sprite = reward == RewardType::Skip     ? &_skipSprite
                              : reward == RewardType::Hint   ? &_hintSprite
                              : reward == RewardType::Zennet ? &_zennetSprite
                                                             : nullptr;
  for (const Ref<ui::Image>& icon : _icons) {
    if (!icon) continue;
    if (sprite) {
      icon->SetPicture(NamedPicture(*sprite));
    } else {
      // Logged once for each icon present, and the icon keeps the picture it had.
      Extensions::Error(*this, EnumName(reward) + " is not supported");
    }
  }
}

}  // namespace tessarel
