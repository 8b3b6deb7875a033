/*
 * Starts the registered mediation service and keeps the ad state that the game's facades depend
 * on. The load hook may start the module; the start then waits for Sorvane and after it Pellory,
 * looks up the tester flag and initializes the service. A successful result fixes no-ads
 * ownership, subscribes to inventory and save events, reports success, and only then wires the
 * facades and loads ads. From there on, inventory changes, returning connectivity and save events
 * drive the rest. A service must be registered before the start, or the start fails.
 */
#include "ads/garvik.h"

#include <algorithm>

#include "ads/ad_text.h"
#include "app/startup/start_up_steps.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/load_hooks.h"
#include "core/services/ad_id_utility.h"
#include "core/services/global_events_manager.h"
#include "core/services/internet_connection_manager.h"
#include "core/services/main_thread_dispatcher.h"
#include "profile/inventory/pellory.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

// The facades exist before anything can reach them, and are never replaced.
BannerAd& Garvik::Banner() {
  static BannerAd banner;
  return banner;
}
InterstitialAd& Garvik::Interstitial() {
  static InterstitialAd interstitial;
  return interstitial;
}
RewardedVideoAd& Garvik::RewardedVideo() {
  static RewardedVideoAd rewarded;
  return rewarded;
}
AppOpenAd& Garvik::AppOpen() {
  static AppOpenAd appOpen;
  return appOpen;
}
MrecAd& Garvik::Mrec() {
  static MrecAd mrec;
  return mrec;
}

IMediationService* Garvik::Service() { return service_; }

void Garvik::RegisterService(IMediationService& service) {
  // Later registrations are ignored, and the line logged then names the service that was kept, not
  // the one passed in.
  if (!service_) service_ = &service;
  Instance().logger().Debug("Registering Service: " + service_->TypeName());
}

void Garvik::OpenDebugMenu() {
  if (service_) service_->OpenDebugMenu();
}

bool Garvik::NoAds() { return noAds_; }

Cofferly& Garvik::Store() {
  if (!store_) store_ = Cofferly::Preferences(AppStorage::preferences(), "Garvik", nullptr, false);
  return *store_;
}

// Read from the store each time, so it turns false at the first save event, even within the same
// run.
bool Garvik::FirstSession() { return Store().Get<bool>("FirstSession", true); }
double Garvik::CumulativeRevenue() { return Store().Get<double>("CumulativeRevenue", 0.0); }
void Garvik::SetCumulativeRevenue(double revenue) { Store().Set("CumulativeRevenue", revenue); }

void Garvik::Inject() {
  Garvik& module = Instance();
  module.InitializeDebugger();
  if (GarvikConfig* config = Config()) {
    Sorvane::RegisterConfig(config);
    if (config->AutoInitialize) {
      module.logger().Info("Auto Initializing");
      module.Initialize();
    }
  }
}

void Garvik::OnInitialize(SetResult setResult) {
  // Kept in a member because the answer usually comes from the service's callback, long after this
  // function has returned.
  setResult_ = std::move(setResult);
  if (!service_) {
    setResult_(InitializationResult::FailedToInitialize);
    logger().Error("There isn't any garvik service registered. Please import a garvik service");
    return;
  }
  if (!Sorvane::Instance().Ready())
    logger().Warning("Sorvane is required for Garvik. Will continue after Sorvane initialization");
  // Both waits ignore the result they are handed, so a failed Sorvane or Pellory delays the ads
  // but doesn't stop them. They are nested, so Pellory is looked at only once Sorvane has
  // answered.
  Sorvane::Instance().WhenReady([this](InitializationResult) {
    if (!Pellory::Instance().Ready())
      logger().Warning("Pellory is required for Garvik. Will continue after Pellory initialization");
    Pellory::Instance().WhenReady([this](InitializationResult) { AfterPrerequisites(); });
  });
}

void Garvik::AfterPrerequisites() {
  CheckTesterDevice();
  StartService();
}

void Garvik::CheckTesterDevice() {
  // The start doesn't wait for this answer, so IsTesterDevice can still be false while the service
  // initializes. The answer may arrive off the main thread, which is why the flag is atomic and
  // the log line is queued with its own copy of the text.
  AdIdUtility::FetchAndDo([](const std::string& id) {
    std::string message = "Ad ID isn't in the testers list.";
    const GarvikConfig* config = Config();
    if (id.empty()) {
      message = "Ad ID is invalid.";
    } else if (config && config->TestDeviceIds) {
      const auto& ids = *config->TestDeviceIds;
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        message = "Ad ID is in the testers list.";
        testerDevice_.store(true);
      }
    }
    MainThreadDispatcher::Enqueue([message] { Instance().logger().Debug(message); });
  });
}

void Garvik::StartService() {
  logger().Debug("Initializing Service: " + service_->TypeName());
  // Added before the service has started; the handler ignores changes until the service is ready.
  InternetConnectionManager::NetworkReachabilityChanged().Add({this, &Garvik::OnReachabilityChanged});
  service_->Initialize();
  service_->WhenReady([this](InitializationResult result) { OnServiceResult(result); });
}

void Garvik::OnServiceResult(InitializationResult result) {
  if (result == InitializationResult::FailedToInitialize) {
    logger().Error(service_->TypeName() + " Service initialization failed.");
    setResult_(InitializationResult::FailedToInitialize);
    return;
  }
  const auto& item = Config()->NoAdsItem();
  // Set before the result is reported, so its listeners already see the right value. An unset or
  // empty item id means no-ads can't be owned.
  noAds_ = item && !item->empty() && Pellory::HasItem(*item);
  Pellory::ItemAdded().Add({this, &Garvik::OnItemAdded});
  Pellory::ItemRemoved().Add({this, &Garvik::OnItemRemoved});
  logger().Debug("NoAds Status: {0}", AdText::Flag(noAds_));
  GlobalEventsManager::Save().Subscribe([this] { OnSave(); });
  // Listeners of the result run before the facades are wired.
  setResult_(InitializationResult::Initialized);
  InitializeFacades();
  // A cap of 0 or less leaves the handler out, so rewarded videos then don't delay interstitials.
  if (Config()->RewardedVideoInterstitialCap > 0)
    RewardedVideo().Events().Closed.Add({this, &Garvik::OnRewardedClosed});
  AutoLoad();
}

void Garvik::InitializeFacades() {
  logger().Debug("Initializing ads...");
  Banner().Initialize();
  Interstitial().Initialize();
  RewardedVideo().Initialize();
  AppOpen().Initialize();
  Mrec().Initialize();
}

void Garvik::AutoLoad() {
  const GarvikConfig& config = *Config();
  // Owners of no-ads skip these three formats; the rewarded video below is loaded for them too.
  if (!noAds_) {
    if (config.AutoLoadBannerAfterInit) {
      logger().Debug("AutoLoadBannerAfterInit is enabled. Loading banner automatically.");
      Banner().Load();
    }
    if (config.AutoLoadInterstitialAfterInit) {
      logger().Debug("AutoLoadInterstitialAfterInit is enabled. Loading interstitial automatically.");
      Interstitial().Load();
    }
    if (config.AutoLoadAppOpenAfterInit) {
      logger().Debug("AutoLoadAppOpenAfterInit is enabled. Loading app open automatically.");
      AppOpen().Load();
    }
  }
  if (config.AutoLoadRewardedVideoAfterInit) {
    logger().Debug("AutoLoadRewardedVideoAfterInit is enabled. Loading rewarded video automatically.");
    RewardedVideo().Load();
  }
}

// Holds back the next interstitial whether or not a reward was earned, and only ever moves its
// time later. With a cap of 30 at 12:00:00 the candidate is 12:00:30: a next show time of 12:00:10
// moves to it, while one of 12:01:00 stays.
void Garvik::OnRewardedClosed(bool) {
  const GarvikConfig* config = Config();
  if (!config) return;
  const DateTime candidate = AdText::SecondsFromNow(config->RewardedVideoInterstitialCap);
  if (candidate.ticks > Interstitial().NextShowTime().ticks) Interstitial().SetNextShowTime(candidate);
}

void Garvik::OnItemAdded(const std::string& itemId, std::int32_t) {
  const auto& item = Config()->NoAdsItem();
  // The last test makes a further copy of the item change nothing, so the ads are torn down once.
  if (itemId.empty() || !item || item->empty() || itemId != *item || noAds_) return;
  Banner().Hide();
  noAds_ = true;
  Banner().Destroy();
  Mrec().Destroy();
  logger().Debug("NoAds: {0}", AdText::Flag(true));
}

void Garvik::OnItemRemoved(const std::string&, std::int32_t) {
  const auto& item = Config()->NoAdsItem();
  if (!item || item->empty()) return;
  // Asks the inventory instead of assuming the item is gone, so a player who still holds another
  // copy keeps no-ads. If ownership ends, nothing is loaded here; the banner and mrec stay
  // destroyed until something loads them.
  noAds_ = Pellory::HasItem(*item);
  logger().Debug("NoAds: {0}", AdText::Flag(noAds_));
}

void Garvik::OnReachabilityChanged(NetworkReachability reachability) {
  const bool online = reachability != NetworkReachability::NotReachable;
  logger().Debug(std::string("Game is ") + (online ? "ONLINE" : "OFFLINE"));
  if (!online || !service_ || !service_->Ready()) return;
  // With needsIdle a format is left alone while it is on screen. The banner passes false, so it is
  // reloaded even while showing if it isn't loaded.
  const auto reload = [this](auto& facade, bool needsIdle, const char* line) {
    if (facade.IsLoaded() || (needsIdle && facade.IsShowing())) return;
    logger().Debug(line);
    facade.Load();
  };
  if (!noAds_) {
    reload(Banner(), false, "Reloading banner after being online");
    reload(Interstitial(), true, "Reloading interstitial after being online");
    reload(AppOpen(), true, "Reloading app open after being online");
    reload(Mrec(), true, "Reloading mrec after being online");
  }
  reload(RewardedVideo(), true, "Reloading rewarded video after being online");
}

// Saving writes out everything set in the store since the last event, including the cumulative
// revenue.
void Garvik::OnSave() {
  Store().Set("FirstSession", false);
  Store().Save();
}

namespace {

void InjectGarvik() {
  // The bootstrap's chain starts the module after analytics.
  StartUpSteps::Enter(ModuleType::Garvik, ModuleStep<Garvik>());
  // With AutoInitialize on, this call already starts the module, and by then its step is in the
  // chain.
  Garvik::Inject();
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectGarvik);

}  // namespace tessarel
