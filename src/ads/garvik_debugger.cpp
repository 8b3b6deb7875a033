// The ad module's debug page: the state of every format, its last record and revenue, its thresholds, and buttons
// that load, show, hide and destroy it with an editable test tag.
#include <fmt/format.h>

#include <optional>

#include "ads/ad_text.h"
#include "ads/garvik.h"

namespace tessarel {

namespace {

// An optional keeps "no tag" apart from an empty tag. The value lives in a function-local static,
// so the edit row, the clear button and the show buttons share it for as long as the program runs.
std::optional<std::string>& TestTag() {
  static std::optional<std::string> tag;
  return tag;
}

/// The last records each format reported.
struct LastRecords {
  // Both members are tested before they are read, because a format that has not reported yet has
  // no record; its rows then show an empty text.
  AdRecord ad;
  AdRevenueRecord revenue;
};

// Gives the values in list order with no spaces: {100, 500, 1000} becomes "100,500,1000".
std::string Joined(const std::vector<std::int32_t>& values) { return fmt::format("{}", fmt::join(values, ",")); }

// Looks the configuration up on each call, so a row follows the live one as soon as it exists.
// Until then it returns a default-built configuration, so callers need no null check.
GarvikConfig& Config() {
  static GarvikConfig fallback;
  GarvikConfig* config = Garvik::Config();
  return config ? *config : fallback;
}

/// One format's rows: its label prefix, its facade and its configuration lists.
struct FormatRows {
  std::string prefix;      // "Banner"; empty for the app-open rows that carry no name
  std::string configName;  // the name the configuration and retry rows carry
  // The start of the format's priority block; each row adds its own offset, so the load button of
  // base 200 gets 260.
  int base;                // 100, 200, ...
  // This and the next member point to the same object through two interfaces.
  IAd* facade;
  IAdLoadRetryHandler* retry;
  // A pointer to a member, not to a list, so that it can be applied to whichever configuration
  // Config() returns when the row is read.
  std::vector<std::int32_t> GarvikConfig::*ecpm;
  std::vector<std::int32_t> GarvikConfig::*cumulative;
  LastRecords* last;
};

// These live at namespace scope because event handlers and row callbacks keep references to them
// long after the methods below have returned.
LastRecords banner, interstitial, rewarded, appOpen, mrec;

}  // namespace

void GarvikDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  const std::int32_t m = kStandardPriority;
  // The row is added only if a service exists at this moment, since its label is the service's
  // type name. The callback asks for the service again on each read and shows false if it has
  // gone.
  if (IMediationService* service = Garvik::Service())
    AddRequiredView<bool>(
        service->TypeName(), [] { return Garvik::Service() && Garvik::Service()->Ready(); }, {}, m + 5);
  AddRequiredView<bool>(
      "NoAds", [] { return Garvik::NoAds(); }, {}, m + 6);
  // The flag is static, so the handlers are added once per process even if the page is built
  // again. Without it, each build would add another set of handlers for the same records.
  static bool subscribed = false;
  if (!subscribed) {
    subscribed = true;
    // The capture refers to the namespace-level record, not to the parameter, so it stays valid
    // after this helper returns. Each new event overwrites the previous record.
    const auto keep = [](AdEvents& events, LastRecords& last) {
      events.AdDataObtained.Add([&last](AdRecord ad) { last.ad = std::move(ad); });
      events.RevenueDataObtained.Add(
          [&last](const AdRecord&, AdRevenueRecord revenue) { last.revenue = std::move(revenue); });
    };
    keep(Garvik::Banner().Events(), banner);
    keep(Garvik::Interstitial().Events(), interstitial);
    keep(Garvik::RewardedVideo().Events(), rewarded);
    keep(Garvik::AppOpen().Events(), appOpen);
    keep(Garvik::Mrec().Events(), mrec);
  }
}

// Adds the shared rows first, then runs one loop over a table of formats, then adds the switches
// that differ by format. Row callbacks run after this method has returned, so they capture
// pointers and member pointers by value and never the local table.
void GarvikDebugger::InitializeOptionalParameters() {
  AddOptionalButton(
      "OpenDebugMenu", [] { Garvik::OpenDebugMenu(); }, 1);
  AddOptionalView<std::string>(
      "TestTag", [] { return TestTag().value_or(""); }, [](const std::string& tag) { TestTag() = tag; }, 600);
  AddOptionalButton(
      "ClearTestTag", [] { TestTag().reset(); }, 601);
  AddOptionalView<bool>(
      "FirstSession", [] { return Garvik::FirstSession(); }, {}, 602);
  AddOptionalView<bool>(
      "CumulativeEcpmEvents", [] { return Config().CumulativeEcpmEvents; }, {}, 608);
  AddOptionalView<std::int32_t>(
      "MaxEcpmThreshold", [] { return Config().MaxEcpmThreshold; }, {}, 609);
  AddOptionalView<bool>(
      "SendEcpmEventsToAdjust", [] { return Config().SendEcpmEventsToAdjust; }, {}, 611);
  AddOptionalView<bool>(
      "SendAdRevenueEventsToAdjust", [] { return Config().SendAdRevenueEventsToAdjust; }, {}, 612);
  AddOptionalView<bool>(
      "SendEcpmEventsToFirebase", [] { return Config().SendEcpmEventsToFirebase; }, {}, 613);
  AddOptionalView<bool>(
      "SendAdRevenueEventsToFirebase", [] { return Config().SendAdRevenueEventsToFirebase; }, {}, 614);
  AddOptionalView<bool>(
      "OpenMediationDebuggerOnTestDevices", [] { return Config().OpenMediationDebuggerOnTestDevices; }, {}, 617);

  using C = GarvikConfig;
  // To add a format, give it a free block of one hundred: offsets up to 63 are used below, and the
  // shared rows start at 600, apart from the debug menu button at 1.
  const FormatRows formats[] = {
      {"Banner", "Banner", 100, &Garvik::Banner(), &Garvik::Banner(), &C::BannerEcpmEventThresholds,
       &C::BannerCumulativeRevenueEventThresholds, &banner},
      {"Interstitial", "Interstitial", 200, &Garvik::Interstitial(), &Garvik::Interstitial(),
       &C::InterstitialEcpmEventThresholds, &C::InterstitialCumulativeRevenueEventThresholds, &interstitial},
      {"RewardedVideo", "RewardedVideo", 300, &Garvik::RewardedVideo(), &Garvik::RewardedVideo(),
       &C::RewardedVideoEcpmEventThresholds, &C::RewardedVideoCumulativeRevenueEventThresholds, &rewarded},
      {"", "AppOpen", 400, &Garvik::AppOpen(), &Garvik::AppOpen(), &C::AppOpenEcpmEventThresholds,
       &C::AppOpenCumulativeRevenueEventThresholds, &appOpen},
      {"Mrec", "Mrec", 500, &Garvik::Mrec(), &Garvik::Mrec(), &C::MrecEcpmEventThresholds,
       &C::MrecCumulativeRevenueEventThresholds, &mrec},
  };
  for (const FormatRows& f : formats) {
    IAd* ad = f.facade;
    LastRecords* last = f.last;
    const std::string& p = f.prefix;
    // Formats with a show cap need room for their cap settings, so their state rows move down by
    // three. With base 100 and no cap, IsLoading lands on 103, after the switches at 101 and 102;
    // with base 200 and a cap it lands on 206, after the settings at 203 and 204.
    const bool capped = dynamic_cast<IAdCapHandler*>(ad) != nullptr;
    // Uses configName because the app-open prefix is empty; a bare "RetryAttempt" would not say
    // which format it belongs to.
    AddOptionalView<std::int32_t>(
        f.configName + "RetryAttempt", [r = f.retry] { return r->RetryAttempt(); }, {}, f.base);
    AddOptionalView<bool>(
        p + "IsLoading", [ad] { return ad->IsLoading(); }, {}, f.base + (capped ? 6 : 3));
    AddOptionalView<bool>(
        p + "IsLoaded", [ad] { return ad->IsLoaded(); }, {}, f.base + (capped ? 7 : 4));
    AddOptionalView<bool>(
        p + "IsShowing", [ad] { return ad->IsShowing(); }, {}, f.base + (capped ? 8 : 5));
    // Adds one text row whose reader receives the format's latest records at display time. The
    // inner callback owns the reader and a copy of the pointer, so it does not depend on this
    // lambda's references.
    const auto text = [&](const std::string& name, int offset, std::function<std::string(const LastRecords&)> read) {
      AddOptionalView<std::string>(
          p + name, [last, read = std::move(read)] { return read(*last); }, {}, f.base + offset);
    };
    text("Source", 40, [](const LastRecords& r) { return r.ad ? r.ad->Source : ""; });
    text("Revenue", 41, [](const LastRecords& r) { return r.revenue ? AdText::Number(r.revenue->Revenue()) : ""; });
    text("LoadingDuration", 42,
         [](const LastRecords& r) { return r.ad ? AdText::Number(r.ad->LoadingDuration()) : ""; });
    text("WaterfallLatency", 43,
         [](const LastRecords& r) { return r.ad ? std::to_string(r.ad->WaterfallLatency) : ""; });
    text("Id", 44, [](const LastRecords& r) { return r.ad ? r.ad->Id : ""; });
    text("Tag", 45, [](const LastRecords& r) { return r.ad ? r.ad->Tag : ""; });
    text("CreativeId", 46, [](const LastRecords& r) { return r.ad ? r.ad->CreativeId : ""; });
    text("Ecpm", 47, [](const LastRecords& r) { return r.revenue ? AdText::Number(r.revenue->Ecpm()) : ""; });
    // Divides the eCPM by 100, so a value of 300 is shown as 3.
    text("EcpmInDollar", 48,
         [](const LastRecords& r) { return r.revenue ? AdText::Number(r.revenue->Ecpm() / 100) : ""; });
    AddOptionalView<std::string>(
        f.configName + "EcpmEventThresholds", [e = f.ecpm] { return Joined(Config().*e); }, {}, f.base + 49);
    AddOptionalView<std::string>(
        f.configName + "CumulativeRevenueEventThresholds", [c = f.cumulative] { return Joined(Config().*c); }, {},
        f.base + 50);
    AddOptionalButton(
        p + "Load", [ad] { ad->Load(); }, f.base + 60);
    // Rewarded video is shown with two callbacks, one for a watched and one for an aborted video,
    // so it cannot go through the common Show that takes only a tag. Here they just write to the
    // log.
    if (ad == &Garvik::RewardedVideo()) {
      AddOptionalButton(
          "RewardedVideoShow",
          [] {
            Garvik::RewardedVideo().Show([] { Garvik::Instance().logger().Info("Rewarded Video watched"); },
                                         [] { Garvik::Instance().logger().Info("Rewarded Video aborted"); }, TestTag());
          },
          f.base + 61);
    } else {
      // The tag is read when the button is pressed, so an edit made after the page was built takes
      // effect.
      AddOptionalButton(
          p + "Show", [ad] { ad->Show(TestTag()); }, f.base + 61);
    }
    // The cast asks the object itself whether it can be hidden and destroyed; for other formats it
    // gives null and the two buttons are left out.
    if (auto* partial = dynamic_cast<IAdPartialScreen*>(ad)) {
      AddOptionalButton(
          p + "Hide", [partial] { partial->Hide(); }, f.base + 62);
      AddOptionalButton(
          p + "Destroy", [partial] { partial->Destroy(); }, f.base + 63);
    }
    if (auto* cap = dynamic_cast<IAdCapHandler*>(ad)) {
      // A positive cooldown means the cap still holds. A cooldown of 12 shows true here and 12 in
      // the next row; one of -3 shows false and is raised to 0 there.
      AddOptionalView<bool>(
          p + "IsCapped", [cap] { return cap->Cooldown() > 0; }, {}, f.base + 9);
      AddOptionalView<float>(
          p + "Cooldown", [cap] { return std::max(0.0f, static_cast<float>(cap->Cooldown())); }, {}, f.base + 10);
      AddOptionalView<std::string>(
          p + "NextShowTime", [cap] { return AdText::Date(cap->NextShowTime()); }, {}, f.base + 11);
    }
  }
  // The configuration switches of each format.
  const auto flag = [this](const char* name, bool C::*field, int priority) {
    // The member pointer is copied into the callback, so the row reads the live configuration on
    // each refresh and not the value from when the page was built.
    AddOptionalView<bool>(
        name, [field] { return Config().*field; }, {}, priority);
  };
  const auto seconds = [this](const char* name, std::int32_t C::*field, int priority) {
    AddOptionalView<std::int32_t>(
        name, [field] { return Config().*field; }, {}, priority);
  };
  // These fixed priorities fill the gaps that the loop above leaves at the start of each block.
  // Check both places before choosing a new number, or two rows will share a position.
  flag("AutoLoadBannerAfterInit", &C::AutoLoadBannerAfterInit, 101);
  flag("AutoShowBannerAfterLoad", &C::AutoShowBannerAfterLoad, 102);
  flag("AutoLoadInterstitialAfterInit", &C::AutoLoadInterstitialAfterInit, 201);
  flag("AutoLoadInterstitialAfterClose", &C::AutoLoadInterstitialAfterClose, 202);
  seconds("FirstInterstitialShowCap", &C::FirstInterstitialShowCap, 203);
  seconds("InterstitialShowCap", &C::InterstitialShowCap, 204);
  flag("AutoLoadRewardedVideoAfterInit", &C::AutoLoadRewardedVideoAfterInit, 301);
  flag("AutoLoadRewardedVideoAfterClose", &C::AutoLoadRewardedVideoAfterClose, 302);
  flag("AutoLoadAppOpenAfterInit", &C::AutoLoadAppOpenAfterInit, 402);
  flag("AutoLoadAppOpenAfterClose", &C::AutoLoadAppOpenAfterClose, 403);
  seconds("FirstAppOpenShowCap", &C::FirstAppOpenShowCap, 404);
  seconds("AppOpenShowCap", &C::AppOpenShowCap, 405);
  flag("AutoLoadMrecAfterInit", &C::AutoLoadMrecAfterInit, 501);
}

}  // namespace tessarel
