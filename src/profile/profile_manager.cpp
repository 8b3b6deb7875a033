/*
 * Brings the profile up from disk and cloud, then keeps it in step with the inventory and its
 * stored copies. Initialize takes a legacy conversion or the cached profile, and the cloud step
 * ends in OnUserLoad; the start paths meet in SetReady, which fills the inventory and starts
 * saving. From then on goods change in the inventory first and flow back through SyncItem, while
 * SaveUser marks the local and cloud copies dirty. isReady_ decides whether a cloud copy is merged
 * at once or handed over late, and isImportPhaseCompleted_ holds back exports until the import has
 * settled.
 */
#include "profile/profile_manager.h"

#include <algorithm>
#include <limits>

#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/services/global_events_manager.h"
#include "core/services/internet_connection_manager.h"
#include "core/time/utc_clock.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/storage/preferences.h"
#include "profile/cloud/realtime_mirrors.h"
#include "profile/files/file_utilities.h"
#include "profile/inventory/pellory.h"
#include "profile/inventory/pellory_item_ids.h"
#include "profile/profile_hooks.h"
#include "profile/profile_log.h"
#include "sdk/cloud_services.h"
#include "sdk/local/local_cloud.h"

namespace tessarel {

namespace {

constexpr const char* kNullId = "00000000-0000-0000-0000-000000000000";

// The four goods the profile mirrors, by profile key and inventory item.
struct Good {
  const char* key;
  const char* item;
};
// The order matters: SetImportedUser pairs these rows by index with its own array of UserModel
// fields. The keys are also the names that AddToInventory and CheckInventory accept.
constexpr Good kGoods[] = {{"Coin", PelloryItemIds::Zennetpoint},
                           {"Hint", PelloryItemIds::Hint},
                           {"Skip", PelloryItemIds::Skip},
                           {"LuckyWheel", PelloryItemIds::Luckywheel}};

// Null for a key that is not a counted good; callers log that or skip the item.
const Good* GoodOfKey(std::string_view key) {
  for (const Good& good : kGoods)
    if (key == good.key) return &good;
  return nullptr;
}
const Good* GoodOfItem(std::string_view item) {
  for (const Good& good : kGoods)
    if (item == good.item) return &good;
  return nullptr;
}

// Sums of goods are made in 64 bits and clamped here, so 2147483640 + 20 gives 2147483647 instead
// of wrapping to a negative amount.
std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

Preferences& Prefs() { return AppStorage::preferences(); }

}  // namespace

Multicast<const UserModelPtr&>& ProfileManager::OnUserUpdate() {
  static Multicast<const UserModelPtr&> event;
  return event;
}

// user_ is declared before authHelper_, so it already exists when the helper receives the
// reference to this manager.
ProfileManager::ProfileManager() : user_(ReactiveUser::Make()), authHelper_(*this) {}
ProfileManager::~ProfileManager() = default;

// The handlers capture this, so they are registered with life_, the token that is released
// together with the manager.
void ProfileManager::OnCreate() {
  GameRuntime::scene().System<sdk::CloudFrameSystem>();
  GlobalEventsManager::Save().Subscribe(life_, [this] { OnGlobalSave(); });
  GameRuntime::lifecycle().OnFocus().Add(life_, [this](bool focused) { OnFocus(focused); });
}

// --- flags ---

bool ProfileManager::IsLocalCacheImported() const {
  return PreferencesExt::GetBool(Prefs(), PlayerPrefIsLocalCacheImported, false);
}
bool ProfileManager::IsOldCloudCacheImported() const {
  return PreferencesExt::GetBool(Prefs(), PlayerPrefIsOldCloudCacheImported, false);
}
bool ProfileManager::IsNewCloudCacheImported() const {
  return PreferencesExt::GetBool(Prefs(), PlayerPrefIsNewCloudCacheImported, false);
}
void ProfileManager::SetIsLocalCacheImported(bool value) {
  PreferencesExt::SetBool(Prefs(), PlayerPrefIsLocalCacheImported, value);
}
void ProfileManager::SetIsOldCloudCacheImported(bool value) {
  PreferencesExt::SetBool(Prefs(), PlayerPrefIsOldCloudCacheImported, value);
}
// The preference lasts across runs, while isImportPhaseCompleted_ starts false in each run.
// Passing false therefore also stops ExportUserToCloudAsync until a new import has settled.
void ProfileManager::SetIsNewCloudCacheImported(bool value) {
  PreferencesExt::SetBool(Prefs(), PlayerPrefIsNewCloudCacheImported, value);
  isImportPhaseCompleted_ = value;
}

// The first answer is kept for the life of the manager, even if a later import brings a profile
// with another UserId. The loaded profile's id goes before the device's, so that the cloud
// document matches the profile.
std::string ProfileManager::UniqueId() {
  if (!uniqueId_.empty()) return uniqueId_;
  uniqueId_ = CurrentUser() ? CurrentUser()->UserId : UserModel::GetUniqueId();
  return uniqueId_;
}

double ProfileManager::SecondsSinceStart() const { return Clock().unscaledTime - startClock_; }

// --- start-up ---

void ProfileManager::Initialize(IBaseManagerService* /*managerService*/) {
  startTime_ = UtcNow();
  startClock_ = Clock().unscaledTime;
  // The folder-based local cloud steps in only when no cloud services were installed beforehand;
  // it needs attached storage for its folder.
  if (!sdk::CloudServices::IsInstalled() && AppStorage::IsAttached())
    sdk::LocalCloud::Install(AppStorage::persistentFolder());
  ProfileHooks& hooks = ProfileHooks::Get();
  hooks.startedWaitingForCustomProcesses.Add(Callback<>(life_, [this] { OnCoreProcessesInitializationComplete(); }));
  // A bootstrap that already waits would never tell again, and a silent sign-in would hang the splash.
  if (hooks.waitingForCustomProcesses) ArmTimeLimit();
  // Has to come before any path to SetReady: SetInventory overwrites the owned quantities, and
  // goods granted before that are kept only if they were counted here.
  TrackGrantsWhileLoading();
  authHelper_.Initialize();

  // Falls through to the cached profile both when there are no legacy files and when they cannot
  // be read. In the second case the flag stays false and the next start tries them again.
  if (!IsLocalCacheImported()) {
    if (auto legacy = TryLoadOldUserFromCache()) {
      user_->InitializeUser(*legacy);
      WriteLocal();
      // Only a profile safely on disk lets the legacy files go.
      FileUtilities::DeleteFile(LocalFileUserProfile, false);
      FileUtilities::DeleteFile(LocalFileBonusProfile, false);
      // If the run dies after the files are gone but before this flag is flushed, the next start
      // finds no legacy text, sets the flag itself and loads the profile that WriteLocal has
      // already stored.
      SetIsLocalCacheImported(true);
      Prefs().Flush();
      ProfileLog().Info("Old User has been retrieved from the local cache.");
      // This path makes no cloud import in this run, so the import phase stays open and nothing is
      // exported; the next start goes through LoadUserFromCache.
      SetReady(InitializationResult::Initialized);
      return;
    }
  }
  LoadUserFromCache();
}

void ProfileManager::OnCoreProcessesInitializationComplete() {
  if (!isReady_) ArmTimeLimit();
}

// The limit counts from Initialize, not from this call: if 2.5 s have already passed, 4.5 s
// remain. It can be reached from Initialize and from the bootstrap's event, so a timer that is
// already running is left alone.
void ProfileManager::ArmTimeLimit() {
  if (isReady_ || cancelHandle_.IsRunning()) return;
  cancelHandle_ = Run(CancellationRoutine(TIME_OUT - SecondsSinceStart()));
}

bool ProfileManager::MirrorHasErrors() const {
  return (remoteProfile_ && remoteProfile_->HasErrors()) || (oldRemoteProfile_ && oldRemoteProfile_->HasErrors()) ||
         (oldBonusRemoteProfile_ && oldBonusRemoteProfile_->HasErrors());
}

// A limit already passed is clamped, for example 7 - 9 = -2 becomes 0, and the routine gives up
// without waiting a frame. Giving up still makes the profile usable, because LoadUserFromCache put
// one in user_ before it asked the cloud.
Routine ProfileManager::CancellationRoutine(double delay) {
  delay = std::max(delay, 0.0);
  while (delay > 0) {
    co_await NextFrame();
    delay -= Clock().deltaTime;
    if (MirrorHasErrors()) break;
  }
  // The load may have finished during the last wait; reporting a failure then would contradict the
  // result already sent.
  if (isReady_) co_return;
  ProfileLog().Warning(Format("Cancelled after {0} seconds waiting {1} seconds", TIME_OUT, delay));
  SetReady(InitializationResult::FailedToInitialize);
}

// Nothing is returned in three cases: no legacy user, an unreadable user, or an unreadable bonus
// record. Only the first marks the import as done.
std::optional<UserModelPtr> ProfileManager::TryLoadOldUserFromCache() {
  const auto userText = FileUtilities::DeserializeObjectFromFile(LocalFileUserProfile);
  if (!userText || userText->empty()) {
    ProfileLog().Info("Nothing found in local user cache");
    SetIsLocalCacheImported(true);
    return std::nullopt;
  }
  const auto oldUser = FileUtilities::DeserializeObjectFromText<Obsolete::UserProfile>(*userText);
  if (!oldUser) return std::nullopt;  // logged; the files stay for a later version to read
  std::optional<Obsolete::BonusProfile> oldBonus;
  const auto bonusText = FileUtilities::DeserializeObjectFromFile(LocalFileBonusProfile);
  if (!bonusText || bonusText->empty()) {
    ProfileLog().Info("BonusUser could not be found in local user cache");
  } else {
    oldBonus = FileUtilities::DeserializeObjectFromText<Obsolete::BonusProfile>(*bonusText);
    // A missing bonus file is normal, but an unreadable one stops the whole conversion. Going on
    // would let Initialize delete the file and lose the bonus progress in it.
    if (!oldBonus) return std::nullopt;
  }
  return std::make_shared<UserModel>(*oldUser, oldBonus ? &*oldBonus : nullptr);
}

// Puts a usable profile into user_ before any network work, so that a slow or failed import still
// leaves something to play with. Without a network the start ends here, with the import still open
// for a later run.
void ProfileManager::LoadUserFromCache() {
  const std::string stored = Prefs().GetText(PlayerPrefSavedUser, "");
  UserModelPtr user;
  if (!stored.empty()) {
    if (auto parsed = UserModel::FromJson(stored)) {
      user = std::make_shared<UserModel>(std::move(*parsed));
    } else {
      // A new profile must not be exported over the cloud copy as if it were the player's progress.
      ProfileLog().Error("The saved profile is unreadable; starting a new one and importing the cloud copy again.");
      SetIsNewCloudCacheImported(false);
    }
  }
  if (!user) user = std::make_shared<UserModel>();
  ProfileLog().Info("Cached user is: " + user->ToString());
  user_->InitializeUser(user);
  if (NetworkReachable()) {
    ImportUserFromCloudWhenReadyAsync();
  } else {
    SetReady(InitializationResult::Initialized);
  }
}

// The document is asked for only after sign-in. If sign-in never answers, the time limit armed by
// ArmTimeLimit is what ends the wait.
void ProfileManager::ImportUserFromCloudWhenReadyAsync() {
  authHelper_.WhenReady([this] { ImportUserViaFirestoreAsync(); });
}

void ProfileManager::ImportUserViaFirestoreAsync() {
  Run(LoadUserWithFirestore(UniqueId(), [this](UserModelPtr user, bool newFormat, bool completed) {
    OnUserLoad(std::move(user), newFormat, completed);
  }));
}

// Calls back exactly once, also when the cloud is skipped because of the id, the connection or the
// remote switch. The result is then a null user with completed false, so OnUserLoad starts the
// game on the local profile and leaves the import to be tried again.
Routine ProfileManager::LoadUserWithFirestore(std::string uniqueId,
                                              std::function<void(UserModelPtr, bool, bool)> callback) {
  UserModelPtr fetched;
  bool completed = false;
  if (!Database::IsSafeDocumentId(uniqueId)) {
    ProfileLog().Error("The profile id '" + uniqueId + "' cannot name a cloud document; the cloud is not used.");
  } else if (IsOnline() && ProfileSaveEnabled() && uniqueId != kNullId) {
    // Kept in the member because exports and CreateUserIfDoesNotExist use the same object later;
    // while it is null, neither can reach the cloud.
    remoteFirestoreProfile_ = Database::Make(
        uniqueId, [this](const std::function<void(Database::Creation)>& done) { CreateUserIfDoesNotExist(done); });
    bool waiting = true;
    ProfileLog().Info("Trying to fetch current user...");
    // onResult and onFail write to this coroutine's locals by reference, so the coroutine must not
    // finish before one of them has run. The waiting loop below ensures that.
    auto onResult = [&](const Database::Fields& fields) {
      const auto user = fields.find("User");
      const std::string text = user == fields.end() ? std::string() : sdk::DocumentValueText(user->second);
      ProfileLog().Info("Getting remote profile: " + text);
      // A document without a readable profile is a failed read: nothing is merged and the import is tried again.
      // An empty one holds a new profile.
      std::optional<UserModel> parsed;
      if (user != fields.end()) parsed = text.empty() ? std::make_optional<UserModel>() : UserModel::FromJson(text);
      if (parsed) fetched = std::make_shared<UserModel>(std::move(*parsed));
      completed = parsed.has_value();
      waiting = false;
    };
    auto onFail = [&](bool documentMissing) {
      // A missing document is a finished import with nothing to merge, while other failures leave
      // completed false.
      completed = documentMissing;
      waiting = false;
    };
    Run(remoteFirestoreProfile_->GetUserProfile(onResult, onFail));
    while (waiting) co_await NextFrame();
  }
  callback(fetched, true, completed);
}

// Decides what a finished cloud step means. An install that has imported before ignores the
// fetched copy and only opens the export; otherwise the copy is merged before the start, or goes
// to OnLateUserLoad if the time limit has already started the game. A null user with completed
// false sets no flag, so the game starts but does not export.
void ProfileManager::OnUserLoad(UserModelPtr fetchedUser, bool fetchedFromNewFormat, bool fetchCompletedSuccessfully) {
  const bool alreadyImported = IsNewCloudCacheImported();
  if (alreadyImported && CurrentUser()) {
    isImportPhaseCompleted_ = true;
    SetReady(InitializationResult::Initialized);
    return;
  }
  if (alreadyImported) ProfileLog().Error("Cloud cache imported yet local cache is not implemented.");
  // An old-format copy is only a first layer: it is put in and the document store is asked next,
  // whose result comes back here as new format.
  if (!fetchedFromNewFormat) {
    user_->InitializeUser(fetchedUser);
    ImportUserViaFirestoreAsync();
    return;
  }
  if (!CurrentUser()) {
    user_->InitializeUser(fetchedUser);
    ProfileLog().Error("Unhandled case, user should have been initialized long ago.");
  } else if (fetchedUser) {
    if (isReady_) {
      OnLateUserLoad(std::move(fetchedUser));
      return;
    }
    // Must precede SetReady: SetInventory looks at isImportPhaseCompleted_ to decide whether the
    // loaded goods have to be remembered for a late copy.
    SetIsNewCloudCacheImported(true);
    user_->InitializeUser(fetchedUser);
  } else if (fetchCompletedSuccessfully) {
    // The cloud has no profile, so the local one counts as imported and may be exported from now
    // on.
    SetIsNewCloudCacheImported(true);
  }
  SetReady(InitializationResult::Initialized);
}

// The player is already in the game, so the merged profile is not applied here but offered to the
// game manager. The raw copy and the merged one are both kept: SetImportedUser recognises the
// second by its pointer and computes goods from the first.
void ProfileManager::OnLateUserLoad(UserModelPtr fetchedUser) {
  UserModelPtr merged = user_->MergeUser(fetchedUser);
  ProfileLog().Info("Latent user import: " + merged->ToString());
  lateFetched_ = std::move(fetchedUser);
  lateMerged_ = merged;
  ProfileHooks& hooks = ProfileHooks::Get();
  // The import completes only when the copy is applied (SetImportedUser); until then nothing is exported over it.
  auto handOver = [merged] {
    if (const auto& hand = ProfileHooks::Get().onUserImportFromCloud) hand(merged);
  };
  if (hooks.gameManagerIsReady && hooks.gameManagerIsReady()) {
    handOver();
    if (hooks.customModuleInitialized)
      hooks.customModuleInitialized("ProfileManager", SecondsSinceStart(), InitializationResult::Initialized);
    return;
  }
  ProfileLog().Error("GameManager is not ready");
  // The handler looks up onUserImportFromCloud only when it runs, so that hook may still be filled
  // in after this point. If the copy is never applied, the import flag stays false and the next
  // start fetches again.
  if (hooks.onGameManagerReady) hooks.onGameManagerReady(handOver);
}

// Goods are recomputed only when the very object made by OnLateUserLoad comes back; any other
// profile is applied as it is.
void ProfileManager::SetImportedUser(UserModelPtr importedUser) {
  ProfileLog().Info("Added imported user: " + (importedUser ? importedUser->ToString() : std::string("none")));
  // Goods bought, won or spent while the late copy was on its way are the player's own: the copy is merged with the
  // goods as they were loaded, and those changes are added after, as if it had arrived in time.
  std::map<std::string, std::int32_t, std::less<>> goods;
  if (importedUser && importedUser == lateMerged_ && lateFetched_ && goodsAsLoaded_) {
    const std::int32_t UserModel::*fields[] = {&UserModel::Coin, &UserModel::Hint, &UserModel::Skip,
                                               &UserModel::LuckyWheel};
    for (std::size_t i = 0; i < std::size(kGoods); ++i) {
      const std::int64_t loaded = goodsAsLoaded_->at(kGoods[i].key);
      const std::int64_t now = user_->Get<std::int32_t>(kGoods[i].key);
      // With 50 coins loaded, 200 in the cloud copy and 80 now, the result is max(200, 50) + 80 -
      // 50 = 230. Taking the larger of 200 and 80 would lose the 30 coins gained in between.
      goods[kGoods[i].key] = Saturate(std::max<std::int64_t>(lateFetched_.get()->*fields[i], loaded) + now - loaded);
    }
  }
  lateFetched_.reset();
  lateMerged_.reset();
  goodsAsLoaded_.reset();
  SetIsNewCloudCacheImported(true);
  user_->InitializeUser(std::move(importedUser));
  // Set after InitializeUser, so that the computed goods replace the merged ones, and before
  // SetInventory, which copies them into the inventory.
  for (const auto& [key, value] : goods) user_->Set(key, value);
  SetInventory();
}

void ProfileManager::WhenReady(std::function<void(InitializationResult)> callback) {
  if (isReady_) {
    if (callback) callback(InitializationResult::Initialized);
    return;
  }
  onReadyCallbacks_.push_back(std::move(callback));
}

// Runs its body once; later calls only stop the timer. It needs a current profile, since the
// inventory, the save and the final log line all read it.
void ProfileManager::SetReady(InitializationResult result) {
  cancelHandle_.Stop();
  if (isReady_) return;
  SetInventory();
  // Added after SetInventory, which changes goods several times and then calls SaveUser itself
  // once.
  user_->OnUserUpdate.Add(Callback<>(this, &ProfileManager::SaveUser));
  isReady_ = true;
  SetIsBoundToPellory(true);
  // isReady_ is already true and the list has been moved out, so a callback that calls WhenReady
  // again is answered at once and does not change the list being walked.
  const auto callbacks = std::move(onReadyCallbacks_);
  onReadyCallbacks_.clear();
  for (const auto& callback : callbacks)
    if (callback) callback(InitializationResult::Initialized);
  // The bootstrap hears the real result, including a failure, while the callbacks above heard
  // Initialized.
  if (const auto& report = ProfileHooks::Get().customProcessCompleted)
    report("ProfileManager", result, SecondsSinceStart());
  ProfileLog().Info("Started the game with: " + CurrentUser()->ToString());
}

// --- the inventory ---

void ProfileManager::TrackGrantsWhileLoading() {
  trackingGrants_ = true;
  Pellory::ItemAdded().Add(Callback<const std::string&, std::int32_t>(this, &ProfileManager::OnGrantWhileLoading));
  Pellory::ItemRemoved().Add(Callback<const std::string&, std::int32_t>(this, &ProfileManager::OnGrantWhileLoading));
  // The starting quantities; OnGrantWhileLoading measures each change against them.
  for (const Good& good : kGoods) knownQuantities_[good.item] = Pellory::GetOwnedQuantity(good.item);
}

// Counts the difference in the owned quantity and ignores the event's own number: from 3 known to
// 5 owned adds 2, and 5 becomes the new base. A removal gives a negative difference. The handler
// stays subscribed after loading, and trackingGrants_ then makes it do nothing.
void ProfileManager::OnGrantWhileLoading(const std::string& itemId, std::int32_t /*quantity*/) {
  if (!trackingGrants_ || isBoundToPellory_ || !GoodOfItem(itemId)) return;
  const std::int32_t now = Pellory::GetOwnedQuantity(itemId);
  grantsWhileLoading_[itemId] += std::int64_t{now} - knownQuantities_[itemId];
  knownQuantities_[itemId] = now;
}

// Makes the inventory equal to the profile. It is unbound during the writes, so that events they
// raise cannot come back through SyncItem and change the profile halfway.
void ProfileManager::SetInventory() {
  SetIsBoundToPellory(false);
  if (trackingGrants_ && !isImportPhaseCompleted_) {
    // Taken before the grants are added, so that they count as gains in SetImportedUser: 50 loaded
    // plus 30 granted gives 80 now, and the 30 survive a late merge.
    goodsAsLoaded_.emplace();
    for (const Good& good : kGoods) (*goodsAsLoaded_)[good.key] = user_->Get<std::int32_t>(good.key);
  }
  if (trackingGrants_) {
    // Goods granted while the profile loaded (a purchase delivered again at store start) are the player's too.
    trackingGrants_ = false;
    for (const Good& good : kGoods) {
      const auto grant = grantsWhileLoading_.find(good.item);
      if (grant != grantsWhileLoading_.end() && grant->second != 0)
        user_->Set(good.key, Saturate(std::int64_t{user_->Get<std::int32_t>(good.key)} + grant->second));
    }
    grantsWhileLoading_.clear();
  }
  for (const Good& good : kGoods) Pellory::SetOwnedQuantity(good.item, user_->Get<std::int32_t>(good.key));
  SetIsBoundToPellory(true);
  SaveUser();
}

void ProfileManager::SetIsBoundToPellory(bool bound) {
  // Without this check a second bind would add the handlers twice, and each inventory change would
  // be handled twice.
  if (bound == isBoundToPellory_) return;
  isBoundToPellory_ = bound;
  const Callback<const std::string&, std::int32_t> handler(this, &ProfileManager::PelloryOnItemChanged);
  if (bound) {
    Pellory::ItemAdded().Add(handler);
    Pellory::ItemRemoved().Add(handler);
  } else {
    Pellory::ItemAdded().Remove(handler);
    Pellory::ItemRemoved().Remove(handler);
  }
}

void ProfileManager::PelloryOnItemChanged(const std::string& itemId, std::int32_t /*quantity*/) { SyncItem(itemId); }

// Copies the owned total instead of adding a difference, so handling the same change twice does no
// harm. The two entitlement items are not profile goods and pass without a warning.
void ProfileManager::SyncItem(const std::string& itemId) {
  if (const Good* good = GoodOfItem(itemId)) {
    user_->Set(good->key, Pellory::GetOwnedQuantity(itemId));
  } else if (itemId != PelloryItemIds::Noads && itemId != PelloryItemIds::Subscription) {
    ProfileLog().Warning(itemId + " is not planned in profile management");
  }
}

// Changes only the inventory. The profile follows through PelloryOnItemChanged once bound, or
// through the counted grants while still loading; writing the profile here as well would give it a
// second source.
void ProfileManager::AddToInventory(std::string_view name, std::int32_t amount) {
  if (amount < 0) {
    ProfileLog().Error("Cannot add negative quantity");
    return;
  }
  if (amount == 0) return;
  const Good* good = GoodOfKey(name);
  if (!good) {
    ProfileLog().Error(std::string(name) + " is not implemented.");
    return;
  }
  Pellory::AddItem(good->item, amount);
  ProfileLog().Debug("Added {0} {1}", amount, std::string(name));
}

bool ProfileManager::CheckInventory(std::string_view name, std::int32_t amount) {
  if (amount < 0) {
    ProfileLog().Error("Cannot consume negative quantity");
    return false;
  }
  // Zero is affordable whatever the name, because it is answered before the key is looked up.
  if (amount == 0) return true;
  const Good* good = GoodOfKey(name);
  if (!good) {
    ProfileLog().Error(std::string(name) + " is not implemented.");
    return false;
  }
  return Pellory::GetOwnedQuantity(good->item) >= amount;
}

// Checks first and removes after, so a refusal leaves the inventory untouched. An amount of zero
// succeeds without a removal.
bool ProfileManager::TryConsumeFromInventory(std::string_view name, std::int32_t amount) {
  if (amount < 0) {
    ProfileLog().Error("Cannot consume negative quantity");
    return false;
  }
  if (!CheckInventory(name, amount)) return false;
  if (const Good* good = GoodOfKey(name); good && amount > 0) Pellory::RemoveItem(good->item, amount);
  return true;
}

// --- saving ---

void ProfileManager::SaveUser() {
  isCloudUserDirty_ = true;
  if (!isLocalUserDirty_) {
    isLocalUserDirty_ = true;
    saveHandle_ = Run(SaveLocal());
  }
  OnUserUpdate().Raise(CurrentUser());
}

Routine ProfileManager::SaveLocal() {
  co_await NextFrame();
  // The profile may have been written since this was scheduled, and then there is nothing left to
  // do.
  if (isLocalUserDirty_) WriteLocal();
}

void ProfileManager::WriteLocal() {
  if (!CurrentUser()) return;
  Prefs().SetText(PlayerPrefSavedUser, CurrentUser()->ToJson());
  // Flushed at once, so a kill loses at most the change of the last frame.
  Prefs().Flush();
  isLocalUserDirty_ = false;
  ProfileLog().Info("Saved User Locally.");
}

// Replaces the scheduled write with an immediate one, for moments when the next frame may never
// come.
void ProfileManager::OnGlobalSave() {
  if (!isLocalUserDirty_) return;
  saveHandle_.Stop();
  WriteLocal();
}

void ProfileManager::OnFocus(bool focused) {
  if (focused || !isCloudUserDirty_) return;
  isCloudUserDirty_ = false;
  ExportUserToCloudAsync();
}

// The key "User" is the one LoadUserWithFirestore reads back. A current profile is required.
Database::Fields ProfileManager::UserFields() const { return {{"User", CurrentUser()->ToJson()}}; }

void ProfileManager::ExportUserToCloudAsync() {
  // An open import blocks the export: a local profile that has not been merged would otherwise
  // replace the player's progress in the cloud.
  if (!NetworkReachable() || !isImportPhaseCompleted_ || !remoteFirestoreProfile_ || !ProfileSaveEnabled()) return;
  ProfileLog().Info("Pushing data to remote database...");
  Run(remoteFirestoreProfile_->UpdateUserProfile(UserFields()));
}

// Reads before it writes, and creates the document only when the read says it is missing. Any
// other failure reports Unknown, since a document may exist and must not be overwritten.
void ProfileManager::CreateUserIfDoesNotExist(const std::function<void(Database::Creation)>& callback) {
  using Creation = Database::Creation;
  if (!remoteFirestoreProfile_) {
    if (callback) callback(Creation::Failed);
    return;
  }
  auto onResult = [callback](const Database::Fields&) {
    ProfileLog().Info("User already exists... ");
    if (callback) callback(Creation::AlreadyThere);
  };
  auto onFail = [this, callback](bool documentMissing) {
    if (!documentMissing) {
      if (callback) callback(Creation::Unknown);
      return;
    }
    ProfileLog().Info("Creating Remote user...");
    Run(remoteFirestoreProfile_->CreateUserProfile(UserFields(), [callback](bool written) {
      if (callback) callback(written ? Creation::Created : Creation::Failed);
    }));
  };
  Run(remoteFirestoreProfile_->GetUserProfile(onResult, onFail));
}

bool ProfileManager::NetworkReachable() const {
  return InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable;
}

bool ProfileManager::IsOnline() const {
  const auto& hook = ProfileHooks::Get().isOnline;
  return hook ? hook() : NetworkReachable();
}

bool ProfileManager::ProfileSaveEnabled() const {
  const auto& hook = ProfileHooks::Get().profileSaveEnabled;
  return hook ? hook() : true;
}

// --- progress ---

void ProfileManager::SaveLevelProgress(std::int32_t currentLevel, std::int32_t questionId, bool isCompleted) {
  const auto passedList = Get<LevelList>("PassedLevels");
  const auto skippedList = Get<LevelList>("SkippedLevels");
  std::vector<Level> passed = passedList ? *passedList : std::vector<Level>{};
  std::vector<Level> skipped = skippedList ? *skippedList : std::vector<Level>{};
  const auto isLevel = [&](const Level& l) { return l.LN == currentLevel; };
  const bool inPassed = std::any_of(passed.begin(), passed.end(), isLevel);
  const auto inSkipped = std::find_if(skipped.begin(), skipped.end(), isLevel);
  if (isCompleted) {
    if (!inPassed) {
      passed.push_back({currentLevel, questionId, 0});
      Set("PassedLevels", MakeLevelList(std::move(passed)));
    }
    if (inSkipped != skipped.end()) {
      skipped.erase(inSkipped);
      Set("SkippedLevels", MakeLevelList(std::move(skipped)));
    }
    return;
  }
  if (inPassed || inSkipped != skipped.end()) return;
  skipped.push_back({currentLevel, questionId, 0});
  Set("SkippedLevels", MakeLevelList(std::move(skipped)));
}

// Progress only grows: with 5 stored, 3 is ignored and 6 replaces it. A chapter without a record
// gets one with the given level.
void ProfileManager::SaveBonusProgress(BonusCategory category, std::int32_t levelNo) {
  const auto list = Get<ChapterList>("BonusProgress");
  std::vector<BonusChapter> chapters = list ? *list : std::vector<BonusChapter>{};
  const std::string name = EnumName(category);
  const auto it =
      std::find_if(chapters.begin(), chapters.end(), [&](const BonusChapter& c) { return c.Chapter == name; });
  if (it != chapters.end()) {
    if (it->OpenedLevel >= levelNo) return;
    it->OpenedLevel = levelNo;
  } else {
    chapters.emplace_back(category, levelNo);
  }
  Set("BonusProgress", MakeChapterList(std::move(chapters)));
}

std::int32_t ProfileManager::GetBonusProgress(std::string_view bonusCategory) const {
  const auto list = Get<ChapterList>("BonusProgress");
  if (!list) return -1;
  for (const BonusChapter& chapter : *list)
    if (chapter.Chapter == bonusCategory) return chapter.OpenedLevel;
  return -1;
}

// --- debug cheats ---

void ProfileManager::OpenAllLevels() {
  ProfileLog().Info("Opening all levels..");
  const auto& hooks = ProfileHooks::Get();
  const std::vector<int> ids = hooks.getLevelList ? hooks.getLevelList() : std::vector<int>{};
  std::vector<Level> passed;
  // Map levels count from 1, so the id at index 0 belongs to level 1.
  for (std::size_t i = 0; i < ids.size(); ++i) passed.push_back({static_cast<std::int32_t>(i + 1), ids[i], 0});
  const auto n = static_cast<std::int32_t>(ids.size());
  Set("PassedLevels", MakeLevelList(std::move(passed)));
  Set("SkippedLevels", MakeLevelList());
  Set("LevelIndex", n);
  Set("OpenedLevel", n);
  // Told last, so that the map reads the finished lists and level numbers.
  if (hooks.updateMap) hooks.updateMap();
}

void ProfileManager::ClearBonusProgress() {
  ProfileLog().Info("Clearing bonus levels..");
  Set("BonusProgress", MakeChapterList());
  if (const auto& hook = ProfileHooks::Get().setEmojiTutorialPlayed) {
    hook(false);
  } else {
    // The emoji chapter keeps its tutorial flag here; with the flag cleared its tutorial shows again.
    PreferencesExt::SetBool(Prefs(), "PlayerPrefKeyEmojiTutorialPlayed", false);
  }
}

// Makes maxLevel the opened level and fills in the ones below it: 5 gives records for levels 1 to
// 4, each put at random among the passed or the skipped. Values below 2, negative ones included,
// give level 1 and two empty lists.
void ProfileManager::ClearLevels(std::int32_t maxLevel) {
  ProfileLog().Info("Clearing all levels..");
  const std::int32_t m = maxLevel >= 2 ? maxLevel : 1;
  Set("LevelIndex", m);
  Set("OpenedLevel", m);
  const auto& hooks = ProfileHooks::Get();
  std::vector<Level> passed;
  std::vector<Level> skipped;
  for (std::int32_t k = 1; k < m; ++k) {
    const Level level{k, hooks.getQuestionId ? hooks.getQuestionId(k) : k, 0};
    (GlobalRandom().Value() < 0.5f ? passed : skipped).push_back(level);
  }
  Set("PassedLevels", MakeLevelList(std::move(passed)));
  Set("SkippedLevels", MakeLevelList(std::move(skipped)));
  if (hooks.updateMap) hooks.updateMap();
}

}  // namespace tessarel
