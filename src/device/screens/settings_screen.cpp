/*
 * Drives the settings popup: its controller sets up the buttons and switches, then routes taps to
 * the audio manager, the outward links or the hooks in SettingsActions. Switches keep no setting
 * of their own; they ask a callback for the state and draw the answer. Follow and share taps save
 * a preference that hides the reward badge the next time the controller is initialized. The view
 * separately keeps the language label in step with the active language. Hooks read in Initialize
 * must be installed before it runs, while the rest are looked up at each tap.
 */
#include "device/screens/settings_screen.h"

#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/screens/brenholt.h"
#include "device/audio/audio_manager.h"
#include "device/links/data_consent_manager.h"
#include "device/localization/localization_manager.h"
#include "device/localization/polylo.h"
#include "device/localization/right_to_left_text.h"
#include "device/screens/art_picture.h"
#include "device/screens/language_screen.h"
#include "engine/platform/log.h"
#include "engine/storage/preferences.h"
#include "engine/text/right_to_left.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

TESSAREL_REGISTER(SettingsButtonController);
TESSAREL_REGISTER(SettingsCheckButtonController);
TESSAREL_REGISTER(SettingsRewardButtonController);
TESSAREL_REGISTER(SettingsView);
TESSAREL_REGISTER(SettingsController);
TESSAREL_SCREEN(GuiState::Settings, SettingsController, GuiOpening::CloseTopPush);

namespace {

const Color kTeal{0x0E / 255.0f, 0x8A / 255.0f, 0x82 / 255.0f, 1};
const Color kOffTrack{0xC9 / 255.0f, 0xC3 / 255.0f, 0xB8 / 255.0f, 1};

// False both when the key was never set and when no storage is attached, so a reward then counts
// as not yet taken.
bool GetPref(std::string_view key) {
  return AppStorage::IsAttached() && PreferencesExt::GetBool(AppStorage::preferences(), key, false);
}

// Can only turn a flag on. The flush follows at once because the callers go on to open a link that
// may take the player out of the game.
void SetPref(std::string_view key) {
  if (!AppStorage::IsAttached()) return;
  PreferencesExt::SetBool(AppStorage::preferences(), key, true);
  AppStorage::preferences().Flush();
}

// Null while no runtime is attached, so callers must check the result at each use.
AudioManager* Audio() { return GameRuntime::IsAttached() ? AudioManager::Instance() : nullptr; }

void Unavailable(std::string_view what) {
  Log(LogSeverity::Warning, "Settings: " + std::string(what) + " is not available in this build.");
}

// Without an app shell to ask, the language screen is mounted and opened here.
void OpenLanguageScreen() {
  Brenholt* screens = GameRuntime::IsAttached() ? Brenholt::Instance() : nullptr;
  LanguageController* language = screens ? screens->MountSingle<LanguageController>() : nullptr;
  if (!language) return;
  // The node is made active and placed last among its siblings before the screen opens.
  language->node().SetActive(true);
  language->node().SetAsLastSibling();
  language->Open();
}

}  // namespace

void SettingsButtonController::Describe(Type<SettingsButtonController>& type) {
  type.Field("_button", &SettingsButtonController::_button);
}

void SettingsButtonController::OnCreate() {
  // A button assigned through the described field wins; otherwise the one on this node is used,
  // and with neither the component stays silent.
  if (!_button) _button = node().Get<ui::Button>();
  if (_button) _button->clicked.Add(this, &SettingsButtonController::ButtonClickListener);
}

void SettingsCheckButtonController::Describe(Type<SettingsCheckButtonController>& type) {
  type.Field("onSprite", &SettingsCheckButtonController::onSprite);
  type.Field("offSprite", &SettingsCheckButtonController::offSprite);
  type.Field("icon", &SettingsCheckButtonController::icon);
  type.Field("checkButton", &SettingsCheckButtonController::checkButton);
  type.Field("track", &SettingsCheckButtonController::track);
  type.Field("knob", &SettingsCheckButtonController::knob);
}

void SettingsCheckButtonController::OnCreate() {
  if (!checkButton) checkButton = node().Get<ui::Button>();
  if (checkButton) checkButton->clicked.Add(this, &SettingsCheckButtonController::OnButtonClickListener);
}

// Asks the callback with true, which reads the state without flipping it, so setting up a switch
// changes no setting.
void SettingsCheckButtonController::Initialize(OnButtonClickDelegate onButtonClick) {
  onButtonClick_ = std::move(onButtonClick);
  if (onButtonClick_) SetIsOn(onButtonClick_(true));
}

// Draws what the callback answers rather than the opposite of isOn_, so the switch shows the
// setting that really took effect.
void SettingsCheckButtonController::OnButtonClickListener() {
  if (onButtonClick_) SetIsOn(onButtonClick_(false));
}

void SettingsCheckButtonController::SetIsOn(bool on) {
  isOn_ = on;
  if (icon) icon->SetPicture(NamedPicture(on ? onSprite : offSprite));
  if (track) {
    if (auto* face = track->Get<ui::Graphic>()) face->SetColor(on ? kTeal : kOffTrack);
  }
  if (knob && track) {
    // Half the free width, less a margin of 8 at the end. With a track 120 wide and a knob 40
    // wide, travel is (120 - 40) / 2 - 8 = 32, so the knob sits at +32 when on and -32 when off,
    // measured from its anchor.
    const float travel = (track->Size().x - knob->Size().x) / 2 - 8;
    knob->SetAnchoredPosition({on ? travel : -travel, knob->anchoredPosition().y});
  }
}

void SettingsRewardButtonController::Describe(Type<SettingsRewardButtonController>& type) {
  type.Field("_button", &SettingsRewardButtonController::_button);
  type.Field("_rewardText", &SettingsRewardButtonController::_rewardText);
  type.Field("_rewardContainer", &SettingsRewardButtonController::_rewardContainer);
}

void SettingsRewardButtonController::OnCreate() {
  if (!_button) _button = node().Get<ui::Button>();
  if (_button) _button->clicked.Add(this, &SettingsRewardButtonController::Clicked);
}

void SettingsRewardButtonController::Initialize(bool isRewardValid, int rewardAmount, std::string rewardType) {
  isValid_ = isRewardValid;
  amount_ = rewardAmount;
  reward_ = std::move(rewardType);
  // The text is written even when the reward is gone; only the container's visibility tells the
  // player whether it can still be had. An amount of 50 reads "+50" with the pattern given here.
  if (_rewardText) _rewardText->SetText(LocalizationManager::GetFormatted("Settings_Reward", "+{0}", amount_));
  if (_rewardContainer) _rewardContainer->SetActive(isValid_);
}

// Listeners hear each tap, so the link opens every time, but the reward goes out on the first
// valid tap only. They run before the grant, which means the preference is already stored when the
// currency is added.
void SettingsRewardButtonController::Clicked() {
  OnButtonClick.Raise();
  if (!isValid_) return;
  // Cleared before the grant is called, so a tap arriving during the reward animation cannot grant
  // it twice.
  isValid_ = false;
  if (_rewardContainer) _rewardContainer->SetActive(false);
  if (const auto& grant = SettingsController::Actions().grantReward) {
    grant(reward_, amount_);
  } else {
    Unavailable("the reward");
  }
}

void SettingsView::Describe(Type<SettingsView>& type) {
  type.Base<BaseView<>>();
  type.Field("LanguageText", &SettingsView::LanguageText);
}

void SettingsView::OnEnable() {
  // The module's event too, so that the label follows before the game's manager has started.
  LocalizationManager::OnLanguageChange().Add(Callback<>(this, &SettingsView::RefreshLanguage));
  Polylo::OnLanguageChange().Add(Callback<const std::string&>(this, &SettingsView::OnModuleLanguage));
  // The language may have changed while the view was disabled and not listening, so the label is
  // brought up to date at once.
  RefreshLanguage();
}

// Mirrors OnEnable: each callback is rebuilt from the same object and method so that it matches
// the one added there. A new subscription needs its removal here too.
void SettingsView::OnDisable() {
  LocalizationManager::OnLanguageChange().Remove(Callback<>(this, &SettingsView::RefreshLanguage));
  Polylo::OnLanguageChange().Remove(Callback<const std::string&>(this, &SettingsView::OnModuleLanguage));
}

// Writes the active language's own name into the label. When the culture is unknown or has no
// native name, it logs an error and leaves the previous text standing.
void SettingsView::RefreshLanguage() {
  if (!LanguageText) return;
  const std::string& code = LocalizationManager::ActiveLanguageCode();
  const auto culture = FindCulture(code);
  if (!culture) {
    std::string message = "activeCulture cannot be null";
    if (!LocalizationManager::IsReady()) message += " Localization module is not ready";
    Log(LogSeverity::Error, message + " active language is: " + code);
    return;
  }
  std::string name = culture->nativeName;
  if (name.empty()) {
    Log(LogSeverity::Error, "NativeName cannot be empty of " + culture->name);
    return;
  }
  // Only a plain a to z is raised: "français" becomes "Français", while a name that starts with a
  // multi-byte UTF-8 character is left as it is, since changing one byte would break that
  // character.
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  const bool rightToLeft = LocalizationManager::IsRtl(code);
  LanguageText->SetRightToLeft(rightToLeft);
  // Right-to-left names are fixed first and then put into display form; other names go in
  // unchanged.
  LanguageText->SetText(rightToLeft ? RightToLeftDisplayForm(LocalizationManager::FixRtl(name)) : name);
}

// One set shared by all settings controllers, created on first use, so hooks can be installed
// before any screen exists. The reference is mutable, and a later assignment replaces the hook for
// everyone.
SettingsActions& SettingsController::Actions() {
  static SettingsActions actions;
  return actions;
}

void SettingsController::Describe(Type<SettingsController>& type) {
  type.Base<Controller<SettingsView>>();
  type.Field("musicCheckButton", &SettingsController::musicCheckButton);
  type.Field("sfxCheckButton", &SettingsController::sfxCheckButton);
  type.Field("vibrationCheckButton", &SettingsController::vibrationCheckButton);
  type.Field("homeButton", &SettingsController::homeButton);
  type.Field("shopButton", &SettingsController::shopButton);
  type.Field("languageButton", &SettingsController::languageButton);
  type.Field("rateButton", &SettingsController::rateButton);
  type.Field("privacyButton", &SettingsController::privacyButton);
  type.Field("termsOfServicesButton", &SettingsController::termsOfServicesButton);
  type.Field("adSettingsButton", &SettingsController::adSettingsButton);
  type.Field("manageSubscriptionsButton", &SettingsController::manageSubscriptionsButton);
  type.Field("exitButton", &SettingsController::exitButton);
  type.Field("adUserInfo", &SettingsController::adUserInfo);
  type.Field("adUserInfoText", &SettingsController::adUserInfoText);
  type.Field("followUsButton", &SettingsController::followUsButton);
  type.Field("shareButton", &SettingsController::shareButton);
}

void SettingsController::Initialize() {
  Controller::Initialize();
  if (manageSubscriptionsButton) manageSubscriptionsButton->node().SetActive(true);
  const auto& actions = Actions();
  if (adSettingsButton) {
    // Without the hook the button is hidden, the same as when consent is never required.
    adSettingsButton->node().SetActive(actions.isConsentEverRequired && actions.isConsentEverRequired());
  }
  // The stored flag means "already taken", hence the negation: no flag yet gives a valid reward of
  // 50.
  if (followUsButton) followUsButton->Initialize(!GetPref(PlayerPrefKeyFollowReward), CoinRewardAmount, "Coin");
  if (shareButton) shareButton->Initialize(!GetPref(PlayerPrefKeyShareReward), CoinRewardAmount, "Coin");
  // Without the hook, or when it gives no id, the whole info node is hidden.
  const auto userId = actions.testUserId ? actions.testUserId() : std::nullopt;
  if (adUserInfo) adUserInfo->SetActive(userId.has_value());
  if (userId && adUserInfoText) {
    UtilityExtensions::CheckAndFixRTL(*adUserInfoText,
                                      LocalizationManager::GetFormatted("Settings_UserId", "Player id: {0}", *userId));
  }
  // Ties one switch to a getter and setter pair of the audio manager. The member pointers are
  // captured by value because the callback outlives this function.
  auto bind = [](const Ref<SettingsCheckButtonController>& check, bool (AudioManager::*get)() const,
                 void (AudioManager::*set)(bool)) {
    if (!check) return;
    check->Initialize([get, set](bool init) {
      AudioManager* audio = Audio();
      // With no audio manager the switch shows on, and taps leave it there.
      if (!audio) return true;
      // Flips the live value, then reads it back below: music on and a tap gives set(false), and
      // the answer is false.
      if (!init) (audio->*set)(!(audio->*get)());
      return (audio->*get)();
    });
  };
  bind(musicCheckButton, &AudioManager::IsBgMusicOn, &AudioManager::SetIsBgMusicOn);
  bind(sfxCheckButton, &AudioManager::IsSfxOn, &AudioManager::SetIsSfxOn);
  bind(vibrationCheckButton, &AudioManager::IsVibrationOn, &AudioManager::SetIsVibrationOn);
}

void SettingsController::AddHandlers() {
  // Skips buttons the layout leaves out, and ties each handler to this controller's life.
  auto on = [this](const Ref<SettingsButtonController>& button, std::function<void()> action) {
    if (button) button->OnButtonClick.Add(LifeToken(), std::move(action));
  };
  // Runs a hook, or logs that it is unavailable when empty. It holds no state, so the handlers
  // below copy it, and they fetch the hook from Actions() at the tap so that one installed later
  // still works.
  const auto call = [](const std::function<void()>& action, std::string_view what) {
    if (action) {
      action();
    } else {
      Unavailable(what);
    }
  };
  on(homeButton, [call] { call(Actions().returnToMap, "the map"); });
  on(shopButton, [call] { call(Actions().openShop, "the shop"); });
  on(languageButton, [this] { OnLanguage(); });
  on(rateButton, [] {
    // Marking the rating is optional; the rate page opens either way.
    if (Actions().markRateUsClicked) Actions().markRateUsClicked();
    DataConsentManager::NavigateToRatePage();
  });
  on(privacyButton, [] { DataConsentManager::OpenPrivacyPolicy(); });
  on(termsOfServicesButton, [] { DataConsentManager::OpenTermsOfServices(); });
  on(adSettingsButton, [call] {
    // Asked again at the tap, since the answer may differ from the one that showed the button.
    if (Actions().isConsentEverRequired && Actions().isConsentEverRequired())
      call(Actions().openConsentForm, "the consent form");
  });
  on(manageSubscriptionsButton, [] { DataConsentManager::OpenSubscriptionManagement(); });
  if (exitButton) exitButton->clicked.Add(LifeToken(), [this] { UIManager::Finish(*this); });
  if (followUsButton) {
    followUsButton->OnButtonClick.Add(LifeToken(), [] {
      // Repeated on later taps without effect on the reward, as the flag is already true.
      SetPref(PlayerPrefKeyFollowReward);
      DataConsentManager::FollowUs();
    });
  }
  if (shareButton) {
    shareButton->OnButtonClick.Add(LifeToken(), [] {
      SetPref(PlayerPrefKeyShareReward);
      DataConsentManager::Share();
    });
  }
}

// Refuses while localization is not ready. Otherwise the installed hook takes over entirely, and
// the screen is mounted from here only when there is none, so this entry never logs itself as
// unavailable.
void SettingsController::OnLanguage() {
  if (!LocalizationManager::IsReady()) {
    Log(LogSeverity::Error, "Language change is not possible when localization module is not ready.");
    return;
  }
  if (Actions().openLanguage) {
    Actions().openLanguage();
  } else {
    OpenLanguageScreen();
  }
}

}  // namespace tessarel
