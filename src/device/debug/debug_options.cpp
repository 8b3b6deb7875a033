/*
 * Backs the debug panel: it turns cheats, test switches and test events into pages of labelled
 * rows whose callbacks call the methods here. Values are read afresh from the profile or the
 * preferences, apart from the few numbers kept in the object itself. Most setters write to the
 * owning store and then go through Logged, which writes a log line and raises PropertyChanged.
 * Managers may be absent, so the methods that look one up test the pointer and then do nothing or
 * give a default.
 */
#include "device/debug/debug_options.h"

#include <fmt/format.h>

#include <array>

#include "ads/garvik.h"
#include "app/config/remote_config_manager.h"
#include "app/game/game_manager.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_manager.h"
#include "app/levels/level_remote_config.h"
#include "app/screens/win/reward_animation.h"
#include "commerce/conditional_iap_offer.h"
#include "core/extensions/date_time_ext.h"
#include "core/extensions/preferences_ext.h"
#include "core/logging/logger.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/services/global_events_manager.h"
#include "device/notifications/notification_manager.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_manager.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

namespace {

Logger& Log() { return Logging::GetLogger("DebugOptions"); }

// Without a profile the row shows 0, which looks the same as a stored 0.
std::int32_t ProfileInt(std::string_view key) {
  auto* profile = ProfileManager::Instance();
  return profile ? profile->Get<std::int32_t>(key) : 0;
}

std::string ProfileText(std::string_view key) {
  auto* profile = ProfileManager::Instance();
  return profile ? profile->Get<std::string>(key) : std::string();
}

LevelRemoteConfig* Levels() { return LevelRemoteConfig::Instance(); }

// The dash goes before each value and is no minus sign: the list 10, 20 under the name X gives "X
// = -10-20" on a new line. An empty list leaves nothing after the equals sign.
std::string ListText(std::string_view name, const std::vector<std::int32_t>& list) {
  std::string text = fmt::format("\n{} = ", name);
  for (const std::int32_t value : list) text += fmt::format("-{}", value);
  return text;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Null when there is no UI manager, and callers also test the result before they use the screen.
template <class T>
T* OpenAs(GuiState state) {
  auto* ui = UIManager::Instance();
  return ui ? ui->SetGuiStateAs<T>(state) : nullptr;
}

void OpenOffer(OfferType offer) {
  if (auto* screen = OpenAs<ConditionalIapOfferController>(GuiState::IapOffer)) screen->Initialize(offer, nullptr);
}

Routine OpenMultiGiftBoxLater() {
  // The screen state is read after the wait, not when the button is pressed, so whatever is open
  // two real seconds later decides. Anything but the main screen without a popup gives only an
  // error in the log.
  co_await RealSeconds(2);
  if (UIManager::CurrentHeadState() == HeadGuiState::Main && UIManager::CurrentState() == GuiState::None) {
    if (auto* ui = UIManager::Instance()) ui->SetGuiState(GuiState::MultiGiftBox);
  } else {
    Log().Error("Must be at Map with no other popup");
  }
}

}  // namespace

DebugOptions& DebugOptions::Current() {
  // Made on first use and kept until the program ends, so the rows from Pages, which hold a bare
  // pointer to it, may outlive the panel that asked for them.
  static DebugOptions options;
  return options;
}

void DebugOptions::OnPropertyChanged(std::string_view propertyName) { PropertyChanged.Raise(propertyName); }

// The name passed here is the one listeners receive, so it has to match the row's label in Pages,
// even where the stored key differs.
void DebugOptions::Logged(std::string_view propertyName, const std::string& value) {
  Log().Info("{0} set to {1}", std::string(propertyName), value);
  OnPropertyChanged(propertyName);
}

std::int32_t DebugOptions::Coin() const { return ProfileInt("Coin"); }
// The value is read from the profile by key but written through Pellory under an item id. The two
// names differ, so a change to either has to be checked against the other; the three setters below
// follow the same pattern.
void DebugOptions::SetCoin(std::int32_t value) {
  Pellory::SetOwnedQuantity("it-zennetpoint", value);
  Logged("Coin", std::to_string(value));
}

std::int32_t DebugOptions::Hint() const { return ProfileInt("Hint"); }
void DebugOptions::SetHint(std::int32_t value) {
  Pellory::SetOwnedQuantity("it-hint", value);
  Logged("Hint", std::to_string(value));
}

std::int32_t DebugOptions::Skip() const { return ProfileInt("Skip"); }
void DebugOptions::SetSkip(std::int32_t value) {
  Pellory::SetOwnedQuantity("it-skip", value);
  Logged("Skip", std::to_string(value));
}

std::int32_t DebugOptions::LuckyWheel() const { return ProfileInt("LuckyWheel"); }
void DebugOptions::SetLuckyWheel(std::int32_t value) {
  Pellory::SetOwnedQuantity("it-luckywheel", value);
  Logged("LuckyWheel", std::to_string(value));
}

std::int32_t DebugOptions::DailyReward() const { return ProfileInt("LastDailyReward"); }
void DebugOptions::SetDailyReward(std::int32_t value) {
  // Stored in the profile directly, not through Pellory, and under a key that differs from the
  // announced name "DailyReward".
  if (auto* profile = ProfileManager::Instance()) profile->Set("LastDailyReward", value);
  Logged("DailyReward", std::to_string(value));
}

std::string DebugOptions::LastDailyTime() const { return ProfileText("LastRewardTime"); }

// Moves the stored time back by one day per press: 10 May 09:00 becomes 9 May 09:00, and a second
// press gives 8 May. Nothing is written or announced without a profile.
void DebugOptions::SetLastDailyInPastBy24() {
  auto* profile = ProfileManager::Instance();
  if (!profile) return;
  DateTime last{0, DateTimeKind::Local};
  // Text that cannot be parsed, such as a time never stored, counts as now, so the result is still
  // a valid time one day ago.
  if (!DateTimeExt::TryParseDateTime(profile->Get<std::string>("LastRewardTime"), last)) last = GameManager::Now();
  last.ticks -= DateTime::kTicksPerDay;
  profile->Set("LastRewardTime", DateTimeExt::Convert(last));
  // Announces the property the panel shows, not the profile key just written.
  OnPropertyChanged("LastDailyTime");
}

void DebugOptions::DemoReward() {
  // The state is set first because Initialize runs on the controller that opening it returns.
  if (auto* screen = OpenAs<RewardAnimationController>(GuiState::RewardAnimation)) screen->Initialize(100);
}

// Reading has a side effect: the stored switch is also copied into LevelRemoteConfig, so showing
// the row brings the level source into line with the preference. Without storage the answer is
// false, and that is copied too.
bool DebugOptions::TestLevelsActive() const {
  const bool active = AppStorage::IsAttached() &&
                      PreferencesExt::GetBool(AppStorage::preferences(), PlayerPrefsDebugIsTestLevelsActive, false);
  if (auto* levels = Levels()) levels->IsBackupLevelsActive = active;
  return active;
}

void DebugOptions::SetTestLevelsActive(bool value) {
  if (AppStorage::IsAttached())
    PreferencesExt::SetBool(AppStorage::preferences(), PlayerPrefsDebugIsTestLevelsActive, value);
  // Passed on directly, so the change takes effect without waiting for the next read of
  // TestLevelsActive.
  if (auto* levels = Levels()) levels->IsBackupLevelsActive = value;
  Logged("TestLevelsActive", value ? "True" : "False");
}

std::string DebugOptions::TestLevels() const {
  return AppStorage::IsAttached() ? AppStorage::preferences().GetText(PlayerPrefsDebugTestLevels).value_or("")
                                  : std::string();
}

void DebugOptions::SetTestLevels(const std::string& value) {
  // Stored before InitializeTestLevels is called, because that call is given no list of its own.
  if (AppStorage::IsAttached()) AppStorage::preferences().SetText(PlayerPrefsDebugTestLevels, value);
  if (auto* levels = Levels()) levels->InitializeTestLevels();
  Logged("TestLevels", value);
}

// Replaces the whole stored list, as the other presets below do; the lists are not merged. None of
// them turns TestLevelsActive on. A preset is written as numbers parted by commas without spaces.
void DebugOptions::TestUpdatedLevels() { SetTestLevels("393,552,521,677,751,507,501,327,663,522"); }

void DebugOptions::TestDrawOneLineLevels() {
  SetTestLevels("130,131,132,133,134,135,136,137,138,139,160,161,162,163,164,165,166,167,168,169");
}

void DebugOptions::TestEmojiLevels() {
  SetTestLevels("140,141,142,143,144,145,146,147,148,149,150,151,152,153,154,155,156,157");
}

void DebugOptions::TestDragLevels() {
  SetTestLevels(
      "562,686,327,102,408,624,453,628,645,679,602,607,661,610,669,630,648,656,660,677,387,404,722,653,739,762,728,"
      "773,337,797,286,389,772,407,399,683,611,287,297");
}

void DebugOptions::SetClearAfter(std::int32_t value) {
  // Only remembered here; nothing is cleared until ClearAllLevels passes the number to the
  // profile.
  _clearAfter = value;
  Logged("ClearAfter", std::to_string(value));
}

void DebugOptions::ClearAllLevels() {
  if (auto* profile = ProfileManager::Instance()) profile->ClearLevels(_clearAfter);
}

void DebugOptions::ClearBonusProgress() {
  if (auto* profile = ProfileManager::Instance()) profile->ClearBonusProgress();
}

void DebugOptions::OpenAllLevels() {
  if (auto* profile = ProfileManager::Instance()) profile->OpenAllLevels();
}

std::string DebugOptions::LogAllEcpmThresholds() {
  // Stands in when Garvik has no configuration, so the log then shows the default values of
  // GarvikConfig. It is static because c may refer to it.
  static const GarvikConfig fallback;
  const GarvikConfig* found = Garvik::Config();
  const GarvikConfig& c = found ? *found : fallback;
  // The first switch is written apart from the others because it carries the heading of the
  // message.
  std::string text = fmt::format("Garvik Logs: {} = {}", "SendEcpmEventsToAdjust", TrueFalse(c.SendEcpmEventsToAdjust));
  // A new switch has to be added here by hand, and the array size raised with it.
  const std::array<std::pair<const char*, bool>, 5> switches{{
      {"SendAdRevenueEventsToAdjust", c.SendAdRevenueEventsToAdjust},
      {"SendCumulativeRevenueEventsToAdjust", c.SendCumulativeRevenueEventsToAdjust},
      {"SendEcpmEventsToFirebase", c.SendEcpmEventsToFirebase},
      {"SendAdRevenueEventsToFirebase", c.SendAdRevenueEventsToFirebase},
      {"SendCumulativeRevenueEventsToFirebase", c.SendCumulativeRevenueEventsToFirebase},
  }};
  for (const auto& [name, value] : switches) text += fmt::format("\n{} = {}", name, TrueFalse(value));
  text += ListText("BannerEcpmEventThresholds", c.BannerEcpmEventThresholds);
  text += ListText("InterstitialEcpmEventThresholds", c.InterstitialEcpmEventThresholds);
  text += ListText("RewardedVideoEcpmEventThresholds", c.RewardedVideoEcpmEventThresholds);
  text += ListText("BannerCumulativeRevenueEventThresholds", c.BannerCumulativeRevenueEventThresholds);
  text += ListText("InterstitialCumulativeRevenueEventThresholds", c.InterstitialCumulativeRevenueEventThresholds);
  text += ListText("RewardedVideoCumulativeRevenueEventThresholds", c.RewardedVideoCumulativeRevenueEventThresholds);
  // The qualified name reaches the engine's log function, not the Log() helper above. The text
  // goes out as one message with line breaks, and is also returned, though the panel's button
  // ignores it.
  tessarel::Log(LogSeverity::Info, text);
  return text;
}

void DebugOptions::OpenMultiGiftBox() {
  // The scene runs the wait, so this returns at once and the button does not block.
  if (GameRuntime::IsAttached()) GameRuntime::scene().routines().Start(OpenMultiGiftBoxLater());
}

void DebugOptions::OpenSubscription() {
  if (auto* ui = UIManager::Instance()) ui->SetGuiState(GuiState::Subscription);
}

// Wipes the preferences and then asks the game to quit. Without storage nothing happens at all;
// without a running game the wipe is done but no quit is requested.
void DebugOptions::ClearPlayerPrefs() {
  if (!AppStorage::IsAttached()) return;
  AppStorage::preferences().DeleteAll();
  // Written out now, so the wipe does not depend on the quit being carried out.
  AppStorage::preferences().Flush();
  if (!GameRuntime::IsAttached()) return;
  // The global save of the quit would write the stores back over the wipe; what other quit listeners store goes too,
  // because this one is the last to hear of the quit.
  GlobalEventsManager::SkipSaveOnQuit();
  Lifecycle& lifecycle = GameRuntime::lifecycle();
  // Added before the quit is requested, so that it is in place when the quit is announced. It
  // captures nothing and tests the storage again, since that may be detached by then.
  lifecycle.OnQuit().Add([] {
    if (AppStorage::IsAttached()) AppStorage::preferences().DeleteAll();
  });
  lifecycle.RequestQuit("every preference was deleted");
}

void DebugOptions::SendLocalNotifications() {
  if (auto* notifications = NotificationManager::Instance()) notifications->TestLocalNotifications();
}

void DebugOptions::TestRandomConditionalOffer() {
  static constexpr std::array offers{OfferType::Zennets500, OfferType::OstrelsChoice, OfferType::RemoveAds,
                                     OfferType::RemoveAdsNoDiscount};
  // Relies on Range leaving out its upper bound: four offers give Range(0, 4) and an index from 0
  // to 3. The bound comes from the array, so an offer added there is drawn as well.
  const OfferType offer = offers[static_cast<std::size_t>(GlobalRandom().Range(0, static_cast<int>(offers.size())))];
  // Goes through the level manager, whereas the IapOfferTest methods open the offer screen
  // directly.
  if (auto* levels = LevelManager::Instance()) levels->TestConditionalOffer(offer);
}

// This setter and the next only keep the number for this run: they write to no store, log nothing
// and raise no PropertyChanged.
void DebugOptions::SetEcpm(std::int32_t value) { ecpm_ = value; }
void DebugOptions::SetLevel(std::int32_t value) { level_ = value; }
// The four level events pass the number in level_ to the analytics manager without opening or
// changing a level, so Level has to be set first.
void DebugOptions::OnLevelStart() { AnalyticsManager::OnLevelStart(level_); }
void DebugOptions::OnLevelComplete() { AnalyticsManager::OnLevelComplete(level_); }
void DebugOptions::OnLevelHint() { AnalyticsManager::OnLevelHint(level_); }
void DebugOptions::OnLevelSkip() { AnalyticsManager::OnLevelSkip(level_); }
void DebugOptions::IapOfferTest1() { OpenOffer(OfferType::Zennets500); }
void DebugOptions::IapOfferTest2() { OpenOffer(OfferType::OstrelsChoice); }
void DebugOptions::IapOfferTest3() { OpenOffer(OfferType::RemoveAds); }

namespace {

// Adapts a typed getter and setter to the panel's DebugValue. The two functions are moved into the
// row's callbacks, so the row owns them.
DebugRow IntRow(std::string label, std::function<std::int32_t()> get, std::function<void(std::int32_t)> set) {
  DebugRow row;
  row.label = std::move(label);
  row.get = [get = std::move(get)] { return DebugValue(get()); };
  row.set = [set = std::move(set)](const DebugValue& value) {
    // A value of another type is ignored, so the setter is not called with a wrong or converted
    // number.
    if (const auto* number = std::get_if<std::int32_t>(&value)) set(*number);
  };
  return row;
}

// Fills in only label and press; get and set stay empty, which sets an action apart from a value
// row.
DebugRow Button(std::string label, std::function<void()> press) {
  DebugRow row;
  row.label = std::move(label);
  row.press = std::move(press);
  return row;
}

}  // namespace

// Builds new pages on each call. The callbacks capture the object by pointer and call its getters
// when they run, so a page shows current values without being rebuilt, but must not be used after
// the object is gone.
std::vector<DebugPage> DebugOptions::Pages() {
  DebugOptions* self = this;
  DebugPage profile{std::string(TOPCATEGORYPROFILE)};
  profile.Add(IntRow(
      "Coin", [self] { return self->Coin(); }, [self](std::int32_t v) { self->SetCoin(v); }));
  profile.Add(IntRow(
      "Hint", [self] { return self->Hint(); }, [self](std::int32_t v) { self->SetHint(v); }));
  profile.Add(IntRow(
      "Skip", [self] { return self->Skip(); }, [self](std::int32_t v) { self->SetSkip(v); }));
  profile.Add(IntRow(
      "LuckyWheel", [self] { return self->LuckyWheel(); }, [self](std::int32_t v) { self->SetLuckyWheel(v); }));
  profile.Add(IntRow(
      "DailyReward", [self] { return self->DailyReward(); }, [self](std::int32_t v) { self->SetDailyReward(v); }));
  DebugRow lastDaily;
  // Has a getter but no setter, so the time can be read here and changed only by the button below.
  lastDaily.label = "LastDailyTime";
  lastDaily.get = [self] { return DebugValue(self->LastDailyTime()); };
  profile.Add(lastDaily);
  profile.Add(Button("SetLastDailyInPastBy24", [self] { self->SetLastDailyInPastBy24(); }));
  profile.Add(Button("DemoReward", [self] { self->DemoReward(); }));

  DebugPage levels{std::string(TOPCATEGORYLEVELCHEAT)};
  DebugRow active;
  // Built by hand because IntRow handles whole numbers only; this row carries a bool and
  // TestLevels below a text. Each setter takes just its own type and ignores the others.
  active.label = "TestLevelsActive";
  active.get = [self] { return DebugValue(self->TestLevelsActive()); };
  active.set = [self](const DebugValue& value) {
    if (const auto* on = std::get_if<bool>(&value)) self->SetTestLevelsActive(*on);
  };
  levels.Add(active);
  DebugRow list;
  list.label = "TestLevels";
  list.get = [self] { return DebugValue(self->TestLevels()); };
  list.set = [self](const DebugValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) self->SetTestLevels(*text);
  };
  levels.Add(list);
  levels.Add(Button("TestUpdatedLevels", [self] { self->TestUpdatedLevels(); }));
  levels.Add(Button("TestDrawOneLineLevels", [self] { self->TestDrawOneLineLevels(); }));
  levels.Add(Button("TestEmojiLevels", [self] { self->TestEmojiLevels(); }));
  levels.Add(Button("TestDragLevels", [self] { self->TestDragLevels(); }));
  levels.Add(IntRow(
      "ClearAfter", [self] { return self->ClearAfter(); }, [self](std::int32_t v) { self->SetClearAfter(v); }));
  levels.Add(Button("ClearAllLevels", [self] { self->ClearAllLevels(); }));
  levels.Add(Button("ClearBonusProgress", [self] { self->ClearBonusProgress(); }));
  levels.Add(Button("OpenAllLevels", [self] { self->OpenAllLevels(); }));

  DebugPage top{std::string(TOPCATEGORY)};
  // Unlike the two pages above, most rows here start something at once, and ClearPlayerPrefs does
  // so without asking first.
  top.Add(Button("LogAllEcpmThresholds", [self] { self->LogAllEcpmThresholds(); }));
  top.Add(Button("OpenMultiGiftBox", [self] { self->OpenMultiGiftBox(); }));
  top.Add(Button("OpenSubscription", [self] { self->OpenSubscription(); }));
  top.Add(Button("ClearPlayerPrefs", [self] { self->ClearPlayerPrefs(); }));
  top.Add(Button("SendLocalNotifications", [self] { self->SendLocalNotifications(); }));
  top.Add(Button("TestRandomConditionalOffer", [self] { self->TestRandomConditionalOffer(); }));
  top.Add(IntRow(
      "Ecpm", [self] { return self->Ecpm(); }, [self](std::int32_t v) { self->SetEcpm(v); }));
  top.Add(IntRow(
      "Level", [self] { return self->Level(); }, [self](std::int32_t v) { self->SetLevel(v); }));
  top.Add(Button("OnLevelStart", [self] { self->OnLevelStart(); }));
  top.Add(Button("OnLevelComplete", [self] { self->OnLevelComplete(); }));
  top.Add(Button("OnLevelHint", [self] { self->OnLevelHint(); }));
  top.Add(Button("OnLevelSkip", [self] { self->OnLevelSkip(); }));
  top.Add(Button("IapOfferTest1", [self] { self->IapOfferTest1(); }));
  top.Add(Button("IapOfferTest2", [self] { self->IapOfferTest2(); }));
  top.Add(Button("IapOfferTest3", [self] { self->IapOfferTest3(); }));
  return {std::move(profile), std::move(levels), std::move(top)};
}

}  // namespace tessarel
