/*
 * Passes the game's ad requests to the Garvik facades and reports them to analytics. A rewarded
 * request plays at once or polls for a short while; both outcomes end in CallLater, which runs the
 * game's callback after a delay. Banner and interstitial calls go straight to their facade, whose
 * events come back through the handlers subscribed in Initialize. The level table from the remote
 * values and the opened level meet in CheckEngagedLevelCap, which sets the interstitial cooldown.
 */
#include "ads/ads_manager.h"

#include <charconv>

#include "ads/garvik.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_manager.h"
#include "commerce/iap_manager.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "profile/profile_manager.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

TESSAREL_REGISTER(AdsManager);

namespace {

Logger& Log() { return Logging::GetLogger("AdsManager"); }

// Only the format and tag are filled in, since this record names a placement and not a loaded ad;
// the constructor stamps both times with now.
AdDTO ActionRecord(const char* format, std::string tag) {
  AdDTO record;
  record.Format = format;
  record.Tag = std::move(tag);
  return record;
}

/// A 32-bit decimal integer with surrounding blanks and a leading sign allowed; none on overflow or other text.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // from_chars takes a leading minus but no plus, so the plus is dropped first: " +12 " gives 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text, so "12a" gives none and not 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The callback is taken by value because the coroutine goes on after the caller's statement has
// ended.
Routine Delayed(float seconds, std::function<void()> call) {
  co_await Seconds(seconds);
  if (call) call();
}

}  // namespace

void AdsManager::Initialize(IBaseManagerService*) {
  if (initialized_) return;
  initialized_ = true;
  Garvik::Banner().Events().Shown.Add({this, &AdsManager::OnBannerShown});
  Garvik::Banner().Events().Hidden.Add({this, &AdsManager::OnBannerHidden});
  Garvik::Interstitial().Events().Shown.Add({this, &AdsManager::OnInterstitialShown});
  Garvik::Interstitial().Events().FailedToShow.Add({this, &AdsManager::OnInterstitialFail});
  Garvik::RewardedVideo().Events().Shown.Add({this, &AdsManager::OnRewardedShown});
  if (ProfileManager* profile = ProfileManager::Instance()) {
    profile->WhenReady([this](InitializationResult result) {
      if (result != InitializationResult::Initialized) return;
      // The profile is looked up again instead of captured, as this may run later than Initialize.
      if (ProfileManager* p = ProfileManager::Instance()) CheckEngagedLevelCap(p->Get<int>("OpenedLevel"));
    });
  }
  RemoteConfigManager::NowAndWhenReady(
      [this] { ImportEngagedLevelCapString(RemoteConfigManager::AdmostConfig().engagedLevelCap); });
  LevelManager::OnLevelComplete.Add(this, &AdsManager::CheckEngagedLevelCap);
}

void AdsManager::WhenReady(std::function<void(InitializationResult)> callback) {
  Garvik::Instance().WhenReady(std::move(callback));
}

bool AdsManager::IsAdReady(std::string_view adFormat) const {
  if (adFormat == AdFormat::REWARDED) return Garvik::RewardedVideo().IsLoaded();
  if (adFormat == AdFormat::INTER) return Garvik::Interstitial().IsLoaded();
  if (adFormat == AdFormat::BANNER) return Garvik::Banner().IsLoaded();
  return false;
}

bool AdsManager::IsInterstitialCapped() const { return Garvik::Interstitial().IsCapped(); }

bool AdsManager::IsNoAdsEnabled() { return IapManager::IsNoAdsActive(); }

void AdsManager::WatchRewarded(std::function<void()> onSuccess, std::function<void()> onFail, RwType from) {
  // One request at a time: a second one would take over the first one's callbacks and could lose its reward.
  if (rewardedPending_) {
    Log().Info("Rewarded is already requested; refusing the request from {0}", EnumName(from));
    CallLater(std::move(onFail));
    return;
  }
  rewardedPending_ = true;
  AnalyticsManager::SendAdActionToFirebase(AdAction::Requested, ActionRecord(AdFormat::REWARDED, EnumName(from)));
  adFailController_ = nullptr;
  if (UIManager* ui = UIManager::Instance()) {
    // SetGuiState may yield another controller or none; the request then goes on without a popup,
    // and the later steps test adFailController_ first.
    if (auto* popup = dynamic_cast<AdFailMessageBoxController*>(ui->SetGuiState(GuiState::VideoAdWaiting))) {
      popup->ResetPrompt();
      adFailController_ = popup;
    }
  }
  if (IsAdReady(AdFormat::REWARDED)) {
    ClosePopup();
    RequestRewarded(from, std::move(onSuccess), std::move(onFail));
    return;
  }
  Run(WaitForRewarded(from, std::move(onSuccess), std::move(onFail)));
}

// Checks once per frame until WaitTimeToRetryRewarded is used up. The ad is tested before the
// time, so one that becomes ready in the last frame still plays: with 0.4 s frames the remainder
// goes 0.6, 0.2, -0.2, and the third check is the last.
Routine AdsManager::WaitForRewarded(RwType from, std::function<void()> onSuccess, std::function<void()> onFail) {
  float remaining = WaitTimeToRetryRewarded;
  co_await NextFrame();
  for (;;) {
    remaining -= Clock().deltaTime;
    if (IsAdReady(AdFormat::REWARDED)) {
      ClosePopup();
      RequestRewarded(from, std::move(onSuccess), std::move(onFail));
      co_return;
    }
    if (remaining <= 0) break;
    co_await NextFrame();
  }
  OnRewardedFail(std::move(onFail));
}

void AdsManager::RequestRewarded(RwType from, std::function<void()> onSuccess, std::function<void()> onFail) {
  const std::string tag = EnumName(from);
  Log().Info("Rewarded is requested from {0}", tag);
  // An answer could come after this object is destroyed, so both callbacks test the token before
  // they touch `this`.
  auto token = LifeToken();
  Garvik::RewardedVideo().Show(
      [this, from, onSuccess = std::move(onSuccess), token] {
        if (!token.expired()) OnRewardedSuccess(from, onSuccess);
      },
      [this, onFail = std::move(onFail), token] {
        if (!token.expired()) OnRewardedFail(onFail);
      },
      tag);
}

void AdsManager::OnRewardedSuccess(RwType from, std::function<void()> onSuccess) {
  AnalyticsManager::SendAdActionToFirebase(AdAction::Watched, ActionRecord(AdFormat::REWARDED, EnumName(from)));
  ClosePopup();
  CallLater(std::move(onSuccess));
}

void AdsManager::OnRewardedFail(std::function<void()> onFail) {
  // The popup is marked when the wait runs out. A request that reached Show let go of its popup
  // beforehand, so a failure there normally goes straight to the delayed callback.
  if (adFailController_) adFailController_->SetIsAdFailed(true);
  CallLater(std::move(onFail));
}

void AdsManager::CallLater(std::function<void()> callback) {
  // The pending request ends with its callback, so the next one may start from inside it.
  Run(Delayed(CallbackDelay, [this, callback = std::move(callback)] {
    rewardedPending_ = false;
    if (callback) callback();
  }));
}

void AdsManager::ClosePopup() {
  // The popup may already be gone; a second close in the same frame is harmless.
  if (AdFailMessageBoxController* popup = adFailController_.Get()) {
    // Cleared before the call, so a nested ClosePopup finds nothing to do.
    adFailController_ = nullptr;
    popup->SetIsAdFailed(false);
  }
}

void AdsManager::WatchInterstitial(IntersType from) {
  AnalyticsManager::SendAdActionToFirebase(AdAction::Requested, ActionRecord(AdFormat::INTER, EnumName(from)));
  // Stored before Show, because OnInterstitialShown reads it and could run inside that call.
  lastRequestedInter_ = from;
  Garvik::Interstitial().Show(std::nullopt);
}

void AdsManager::OnInterstitialShown() {
  AnalyticsManager::SendAdActionToFirebase(AdAction::Watched,
                                           ActionRecord(AdFormat::INTER, EnumName(lastRequestedInter_)));
  // Reset after the report but before the event, so listeners that read LastRequestedInter() get
  // None.
  lastRequestedInter_ = IntersType::None;
  OnInterstitialShownEvent.Raise();
}

void AdsManager::ShowBanner() { Garvik::Banner().Show(std::nullopt); }
void AdsManager::HideBanner() { Garvik::Banner().Hide(); }

// Forcing takes down a banner that is up; lifting the force does not bring one back.
void AdsManager::SetIsBannerForcedHidden(bool hidden) {
  isBannerForcedHidden_ = hidden;
  if (hidden && Garvik::Banner().IsShowing()) Garvik::Banner().Hide();
}

// Reads as false while there is no Garvik configuration; the setter below does nothing in that
// case.
bool AdsManager::AutoShowBannerAfterLoad() { return Garvik::Config() && Garvik::Config()->AutoShowBannerAfterLoad; }

void AdsManager::SetAutoShowBannerAfterLoad(bool show) {
  if (GarvikConfig* config = Garvik::Config()) config->AutoShowBannerAfterLoad = show;
}

// Applies the forced-hidden state to a banner that comes up later, by whichever route, and logs
// the attempt.
void AdsManager::OnBannerShown() {
  if (!isBannerForcedHidden_) return;
  tessarel::Log(LogSeverity::Exception, "Attempted to show banner while forcehide is active.");
  Garvik::Banner().Hide();
}

void AdsManager::OnBannerHidden() { SetActiveBannerHeight(0); }

void AdsManager::SetActiveBannerHeight(float height) {
  const float current = activeBannerHeight_;
  // Changes below 1% of the current height are dropped: from 100, 100.5 is ignored and 102 is
  // passed on. From 0 the limit is 0, so a first height gets through.
  if (std::abs(height - current) < 0.01f * current) return;
  activeBannerHeight_ = height;
  OnBannerHeightChange.Raise(height);
}

// Reads level and cooldown in turn, so "5,60,20,30" gives {5: 60, 20: 30}; empty pieces between
// commas are dropped before pairing. An odd count or a repeated level keeps the old table, a pair
// that is not numeric is left out, and empty text installs an empty table. The cooldown itself
// changes when CheckEngagedLevelCap next runs.
void AdsManager::ImportEngagedLevelCapString(const std::optional<std::string>& text) {
  // An absent value reads as empty text: no level caps.
  std::vector<std::string> pieces;
  std::string_view rest = text ? std::string_view(*text) : std::string_view();
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const auto piece = rest.substr(0, comma);
    if (!piece.empty()) pieces.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (pieces.size() % 2 != 0) {
    Log().Error("engagedLevelCap input format is faulty.");
    return;
  }
  std::map<std::int32_t, std::int32_t> table;
  for (std::size_t i = 0; i < pieces.size(); i += 2) {
    const auto level = ParseInt32(pieces[i]);
    const auto cap = ParseInt32(pieces[i + 1]);
    if (!level || !cap) continue;
    if (!table.emplace(*level, *cap).second) {
      Log().Error("An item with the same key has already been added. Key: {0}", *level);
      return;
    }
  }
  levelCapDist_ = std::move(table);
}

void AdsManager::CheckEngagedLevelCap(int openedLevel) {
  if (levelCapDist_.empty()) return;
  AdmostRemoteConfig& remote = RemoteConfigManager::AdmostConfig();
  // Starts from the cooldown in use, so a level below the first listed one changes nothing. The
  // map is ordered, so the last match before the break is the greatest: with {5: 60, 20: 30},
  // level 12 gives 60, level 20 gives 30 and level 3 keeps the present value.
  std::int32_t cap = remote.interstitialShowCap;
  for (const auto& [level, cooldown] : levelCapDist_) {
    if (level > openedLevel) break;
    cap = cooldown;
  }
  if (cap == remote.interstitialShowCap) return;
  // Written to the remote model, which the next check compares with, and to the Garvik
  // configuration if there is one.
  remote.interstitialShowCap = cap;
  if (GarvikConfig* config = Garvik::Config()) config->InterstitialShowCap = cap;
  Log().Info("Level Cap is updated to be {0}", cap);
}

}  // namespace tessarel
