/*
 * Runs the app's own part of the start beside the bootstrap's module chain. OnStart subscribes to
 * the start-up manager's progress and finish events; Initialize then counts the session, registers
 * the waits and starts the managers. Once player data, consent and Sorvane have each reported, the
 * chain goes through the version check and the offer sequence, and on to the subscription sequence
 * if the offer does not go ahead. It ends either by opening the membership pages or by calling
 * SubscriptionController::SetReady.
 */
#include "app/startup/app_manager.h"

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/levels/level_manager.h"
#include "app/startup/game_initialize_manager.h"
#include "commerce/after_splash_iap_offer_helper.h"
#include "commerce/crosspromo/cross_promo.h"
#include "commerce/iap_manager.h"
#include "commerce/subscription_controller.h"
#include "core/extensions/preferences_ext.h"
#include "core/extensions/version.h"
#include "core/logging/logger.h"
#include "core/player/player_data.h"
#include "core/player/player_data_manager.h"
#include "core/runtime/app_storage.h"
#include "core/services/internet_connection_manager.h"
#include "device/audio/audio_manager.h"
#include "device/links/data_consent_manager.h"
#include "device/localization/localization_manager.h"
#include "device/notifications/notification_manager.h"
#include "device/rating/rate_manager.h"
#include "device/screens/splash.h"
#include "engine/platform/log.h"
#include "engine/scene/node_fill.h"
#include "engine/storage/preferences.h"
#include "engine/templates/data.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_hooks.h"
#include "profile/profile_manager.h"
#include "services/consent/data_usage_consent_manager.h"
#include "services/game_analytics/analytics_manager.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

TESSAREL_REGISTER(AppManager);

namespace {

Logger& Log() { return Logging::GetLogger("AppManager"); }
Preferences& Prefs() { return AppStorage::preferences(); }

}  // namespace

void AppManager::Describe(Type<AppManager>& type) {
  type.Field("_splash", &AppManager::_splash);
  type.Field("_subscription", &AppManager::_subscription);
}

AppManager::AppManager() = default;
AppManager::~AppManager() = default;

// A missing preference reads as 0, so the first start becomes session 1.
int AppManager::SessionCounter() { return static_cast<int>(Prefs().GetInt(PrefSessionCounter).value_or(0)); }
void AppManager::SetSessionCounter(int value) { Prefs().SetInt(PrefSessionCounter, value); }
std::string AppManager::CurrentVersion() { return Prefs().GetText(PrefCurrentVersion).value_or(""); }
void AppManager::SetCurrentVersion(const std::string& value) { Prefs().SetText(PrefCurrentVersion, value); }
std::string AppManager::PreviousVersion() { return Prefs().GetText(PrefPreviousVersion).value_or(""); }
void AppManager::SetPreviousVersion(const std::string& value) { Prefs().SetText(PrefPreviousVersion, value); }
bool AppManager::IsUpdated() { return PreferencesExt::GetBool(Prefs(), PrefIsUpdated, false); }
void AppManager::SetIsUpdated(bool value) { PreferencesExt::SetBool(Prefs(), PrefIsUpdated, value); }
bool AppManager::IsFirstSession() { return PlayerData::FirstSession(); }

bool AppManager::IsFirstInstall() {
  // Read first so that an early call fails as player data does.
  PlayerData::FirstSession();
  // Set only in CheckVersioning and not stored, so it is still false before that check has run and
  // false again on the next launch.
  return isFirstInstall_;
}

bool AppManager::IsOnline() {
  return InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable;
}

void AppManager::OnStart() {
  // Subscribed before Initialize, so that progress raised while the managers start already reaches
  // the splash.
  if (auto* start = GameInitializeManager::Instance()) {
    start->InitializationProgressChanged.Add(this, &AppManager::OnProgress);
    start->InitializationFinished.Add(this, &AppManager::OnFinished);
  }
  Initialize();
}

// OnFinished also calls this to stop listening early, so the removal runs again when the component
// is destroyed.
void AppManager::OnDestroy() {
  if (auto* start = GameInitializeManager::Instance()) {
    start->InitializationProgressChanged.Remove(this, &AppManager::OnProgress);
    start->InitializationFinished.Remove(this, &AppManager::OnFinished);
  }
}

void AppManager::OnProgress(float progress) {
  // Cut to whole percents, and only a rise gets through: 0.256 shows as 25, a following 0.259 is
  // dropped, and the bar cannot move backwards.
  const int percent = static_cast<int>(progress * 100.0f);
  if (lastPercentile_ >= percent) return;
  lastPercentile_ = percent;
  if (_splash) _splash->UpdateProgress(progress);
  Log().Info("{0}%", percent);
}

void AppManager::OnFinished() {
  // Stops listening first, so the progress still raised by the loading routine no longer reaches
  // the splash from here.
  OnDestroy();
  if (auto* start = GameInitializeManager::Instance()) start->LoadGame();
}

void AppManager::Initialize() {
  // Stored before anything else starts, so a launch that is cut short still counts. The same
  // number is captured for the offer sequence, which may run much later.
  const int session = SessionCounter() + 1;
  SetSessionCounter(session);
  if (auto* remote = RemoteConfigManager::Instance()) remote->Initialize();

  // The profile is started from here only, and only on a successful inventory. The callback
  // captures nothing of this object, so it does not depend on the bootstrap scene still being
  // there.
  Pellory::Instance().WhenReady([](InitializationResult result) {
    if (result == InitializationResult::Initialized) {
      if (auto* profile = ProfileManager::Instance()) profile->Initialize();
      return;
    }
    // Without the inventory the profile cannot start; the bootstrap still hears of it, or it would wait for ever.
    Log().Warning("The inventory did not start, so the profile cannot");
    // Reported under the profile's process name with no time spent, so the start-up manager can
    // strike it off its list if the config names it as a custom process.
    if (const auto& report = ProfileHooks::Get().customProcessCompleted)
      report("ProfileManager", InitializationResult::FailedToInitialize, 0);
  });

  // The nesting keeps the order: the version check comes first because the subscription conditions
  // read oldVersion_ and IsUpdated, then consent, then Sorvane. The results are ignored, so a
  // failed step does not stop the chain. The reference is tested again before use because the
  // object may be gone when a callback runs.
  PlayerDataManager::Instance().WhenReady([self = Ref<AppManager>(this), session](InitializationResult) {
    if (!self) return;
    self->CheckVersioning(self->oldVersion_);
    DataUsageConsentManager::Instance().WhenReady([self, session](InitializationResult) {
      Sorvane::Instance().WhenReady([self, session](InitializationResult) {
        if (!self) return;
        self->IapOfferSequence(
            session, [] { SubscriptionController::SetReady(); },
            [self] {
              if (self) self->SubscriptionSequence();
            });
      });
    });
  });

  // Runs without waiting for the callbacks registered above, which may come much later than these
  // starts.
  StartManagers();
}

void AppManager::StartManagers() {
  // In the game's order; managers this build has no service for are not started. The analytics manager has already
  // been started once the first scene loaded, and a second start changes nothing.
  if (auto* levels = LevelManager::Instance()) levels->Initialize(nullptr);
  if (auto* audio = AudioManager::Instance()) audio->Initialize(nullptr);
  if (auto* notifications = NotificationManager::Instance()) notifications->Initialize(nullptr);
  if (auto* localization = LocalizationManager::Instance()) localization->Initialize(nullptr);
  if (auto* promo = CrossPromoManager::Instance()) promo->Initialize(nullptr);
  if (auto* consent = DataConsentManager::Instance()) consent->Initialize(nullptr);
  if (auto* purchases = IapManager::Instance()) purchases->Initialize(nullptr);
  if (auto* rating = RateManager::Instance()) rating->Initialize(nullptr);
  AnalyticsManager::Initialize();
  if (auto* ads = AdsManager::Instance()) ads->Initialize(nullptr);
}

void AppManager::CheckVersioning(std::string& oldVersion) {
  const std::string stored = CurrentVersion();
  const std::string app = AppStorage::app().versionText;
  if (app == stored) {
    // IsUpdated is left alone here, so it keeps the value written at the last version change. The
    // subscription conditions can therefore still see an update several sessions after it
    // happened.
    oldVersion = PreviousVersion();
  } else {
    // A first session also finds a stored version that differs from the app's, but it is an
    // install and must not be marked as an update.
    if (PlayerData::FirstSession()) {
      SetIsUpdated(false);
      isFirstInstall_ = true;
    } else {
      SetIsUpdated(true);
    }
    // With A stored and B running, A becomes the previous version, B the current one, and the
    // caller gets A. The next start of B takes the branch above and reads A back, so both starts
    // see the same old version.
    SetPreviousVersion(stored);
    SetCurrentVersion(app);
    oldVersion = stored;
  }
  Log().Info("Current version is \"" + app + "\" and previous version is \"" + oldVersion + "\"");
}

// Ends in one of the two callbacks. Outside the session window onFail is called at once; inside
// it, the helper's CheckCounter decides after the purchase module has reported.
void AppManager::IapOfferSequence(int sessionIndex, std::function<void()> onSuccess, std::function<void()> onFail) {
  IapOfferHelper = std::make_shared<AfterSplashIapOfferHelper>();
  if (!IapOfferHelper->IsEnabled) {
    tessarel::Log(LogSeverity::Info, "[APPMANAGER] Skipping IAP Offer sequence for it is disabled.");
    onFail();
    return;
  }
  // With a StartIndex of 3 and a SessionCount of 5, session 2 gives -1 and logs one session
  // remaining, sessions 3 to 7 give 0 to 4 and go on, and session 8 gives 5 and is past the end.
  const int index = sessionIndex - IapOfferHelper->StartIndex;
  if (index < 0) {
    tessarel::Log(LogSeverity::Info, "[APPMANAGER] Skipping IAP Offer sequence, remaining session count until offer: " +
                                         std::to_string(-index));
    onFail();
    return;
  }
  if (index >= IapOfferHelper->SessionCount) {
    tessarel::Log(LogSeverity::Info, "[APPMANAGER] Skipping IAP Offer sequence, finished displaying offers");
    onFail();
    return;
  }
  // The lambda shares ownership of the helper, so it stays alive during the wait even if the
  // static pointer is replaced. The counter is checked when the wait ends, not now.
  const auto decide = [helper = IapOfferHelper, onSuccess = std::move(onSuccess), onFail = std::move(onFail)] {
    if (helper->CheckCounter()) {
      onSuccess();
    } else {
      onFail();
    }
  };
  // The offer needs the store's products: wait for the purchase module's result, whatever it is.
  if (const auto purchases = StartUpSteps::Find(ModuleType::Merkan)) {
    purchases->whenReady([decide](InitializationResult) { decide(); });
  } else {
    decide();
  }
}

void AppManager::SubscriptionSequence() {
  // Both are set before the wait below, so a banner that loads in the meantime is not shown on its
  // own.
  AdsManager::SetAutoShowBannerAfterLoad(false);
  AdsManager::SetIsBannerForcedHidden(true);
  // The purchase module's result, whatever it is; a build without one goes on at once.
  const auto purchases = StartUpSteps::Find(ModuleType::Merkan);
  if (!purchases) {
    CheckSubscriptionConditions();
    return;
  }
  purchases->whenReady([self = Ref<AppManager>(this)](InitializationResult) {
    // The object may have been destroyed during the wait; the check needs its node and its old
    // version.
    if (self) self->CheckSubscriptionConditions();
  });
}

void AppManager::CheckSubscriptionConditions() {
  Log().Info("Started checking for subs conditions.");
  if (IsUpdated()) {
    bool markDone = false;
    // An empty old version, or one below 2.1.3, marks the sequence as completed. 2.1.3 itself is
    // not below the minimum, so it leaves the flag alone, and so does text that cannot be parsed.
    if (oldVersion_.empty()) {
      Log().Info("Updated and oldVersion info is empty");
      markDone = true;
    } else {
      const auto old = Version::Parse(oldVersion_);
      const auto minimum = Version::Parse(minimumRequiredSubsVersion);
      if (!old || !minimum) {
        Log().Info("Parse error in old version or minRequiredVersion");
      } else if (*old < *minimum) {
        Log().Info("PreviousVersion({0}) < minRequiredVersion({1})", oldVersion_, minimumRequiredSubsVersion);
        markDone = true;
      } else {
        Log().Info("PreviousVersion({0}) >= minRequiredVersion({1})", oldVersion_, minimumRequiredSubsVersion);
      }
    }
    if (markDone && !SubscriptionController::IsSubscriptionSequenceCompleted) {
      Log().Info("isFirstInstalledFromNewVersions {0}", false);
      SubscriptionController::IsSubscriptionSequenceCompleted = true;
    }
  } else {
    Log().Info("IsUpdated is false");
  }
  const bool active = IsSubscriptionActive();
  const bool enabled = RemoteConfigManager::AfterSplashSubsEnabled();
  SubscriptionController* pages = nullptr;
  // The pages are looked up only when they are wanted, so an active subscriber or a disabled
  // config does not pay for building them, and an empty path is not logged as an error.
  if (enabled && !active && !_subscription.empty()) {
    // The pages are built here, when first opened: a fault in their template is logged and the start goes on
    // without them, as when they are missing, rather than leaving the splash waiting for them.
    try {
      if (Node* found = node().Find(_subscription)) {
        // Fill has to come before Get, since the controller is not on the node until its content
        // has been built.
        Fill(*found);
        pages = found->Get<SubscriptionController>();
      }
    } catch (const DataError& error) {
      Log().Error("The membership pages at '{0}' could not be built: {1}", _subscription, error.what());
      pages = nullptr;
    }
    if (!pages) Log().Error("No SubscriptionController at '{0}'", _subscription);
  }
  // With no pages to open, nothing else on this path would signal readiness, so it is done here.
  // Otherwise the node is made active before the pages open.
  if (!pages) {
    SubscriptionController::SetReady();
  } else {
    pages->node().SetActive(true);
    pages->Open();
  }
  Log().Info("isSubscriptionActive {0} subsEnabled {1} ", active, enabled);
}

}  // namespace tessarel
