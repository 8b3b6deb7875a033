// The single owner of the player's profile while the game runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/multicast.h"
#include "core/singletons/singleton_wrapper.h"
#include "core/time/date_time.h"
#include "profile/cloud/cloud_auth_helper.h"
#include "profile/cloud/cloud_database.h"
#include "profile/models/reactive_user.h"

namespace tessarel {

template <class T>
class DBStruct;

/// Loads the profile at start-up (the legacy files once per install, then the local copy, then a one-time import of
/// the cloud copy), reports itself to the bootstrap as the custom process "ProfileManager" (within 7 s of its start,
/// or as failed), mirrors the four counted goods into the inventory and follows its changes, and keeps the profile
/// safe: the local copy is written and flushed one frame after a change and at once on every global save event, and
/// the cloud copy is sent when the app loses focus. The rest of the game reads, writes and watches the profile's keys
/// here and changes goods only through the inventory. Main thread only.
class ProfileManager final : public SingletonWrapper<ProfileManager> {
 public:
  static constexpr const char* LocalFileUserProfile = "UserProfileFile.dat";
  static constexpr const char* LocalFileBonusProfile = "BonusProfileFile.dat";
  static constexpr const char* FirebaseDatabaseUsers = "Users/";
  static constexpr const char* PlayerPrefIsLocalCacheImported = "PlayerPrefIsLocalCacheImported";
  static constexpr const char* PlayerPrefIsOldCloudCacheImported = "PlayerPrefIsOldCloudCacheImported";
  static constexpr const char* PlayerPrefIsNewCloudCacheImported = "PlayerPrefIsNewCloudCacheImported";
  static constexpr const char* PlayerPrefSavedUser = "PlayerPrefSavedUser";
  static constexpr double TIME_OUT = 7.0;

  /// Raised with the current profile after every notified change once ready.
  static Multicast<const UserModelPtr&>& OnUserUpdate();

  ProfileManager();
  ~ProfileManager() override;

  // --- start-up ---
  /// Starts loading; the argument is not used.
  void Initialize(IBaseManagerService* managerService = nullptr) override;
  /// Initialized at once when ready, else queued: the profile is usable whatever the bootstrap heard.
  void WhenReady(std::function<void(InitializationResult)> callback) override;
  bool IsReady() const { return isReady_; }
  const UserModelPtr& CurrentUser() const { return user_->UserProfile(); }
  std::string UniqueId();
  /// Applies a cloud copy that arrived after start-up (merged into the profile), which completes the import.
  void SetImportedUser(UserModelPtr importedUser);
  /// Creates the cloud document when the cloud has none; `callback` hears what came of it.
  void CreateUserIfDoesNotExist(const std::function<void(Database::Creation)>& callback);

  // --- profile keys ---
  template <class T>
  T Get(std::string_view key) const {
    return user_->Get<T>(key);
  }
  void Set(std::string_view key, ModelValue value) { user_->Set(key, std::move(value)); }
  void Subscribe(std::string_view key, BaseModel::ModelCallback callback) {
    user_->Subscribe(key, std::move(callback));
  }
  void Unsubscribe(std::string_view key, const BaseModel::ModelCallback& callback) {
    user_->Unsubscribe(key, callback);
  }

  // --- counted goods, by key ("Coin", "Hint", "Skip", "LuckyWheel") ---
  void AddToInventory(std::string_view itemNameInModel, std::int32_t amount);
  bool TryConsumeFromInventory(std::string_view itemNameInModel, std::int32_t amount);
  bool CheckInventory(std::string_view itemNameInModel, std::int32_t amount);
  void AddCoin(std::int32_t amount) { AddToInventory("Coin", amount); }
  void AddHint(std::int32_t amount) { AddToInventory("Hint", amount); }
  void AddSkip(std::int32_t amount) { AddToInventory("Skip", amount); }
  void AddLuckyWheel(std::int32_t amount) { AddToInventory("LuckyWheel", amount); }
  bool TryConsumeCoin(std::int32_t amount) { return TryConsumeFromInventory("Coin", amount); }
  bool TryConsumeHint(std::int32_t amount) { return TryConsumeFromInventory("Hint", amount); }
  bool TryConsumeSkip(std::int32_t amount) { return TryConsumeFromInventory("Skip", amount); }
  bool TryConsumeLuckyWheel(std::int32_t amount) { return TryConsumeFromInventory("LuckyWheel", amount); }
  bool CheckCoin(std::int32_t amount) { return CheckInventory("Coin", amount); }
  bool CheckHint(std::int32_t amount) { return CheckInventory("Hint", amount); }
  bool CheckSkip(std::int32_t amount) { return CheckInventory("Skip", amount); }
  bool CheckLuckyWheel(std::int32_t amount) { return CheckInventory("LuckyWheel", amount); }

  // --- progress ---
  void SaveLevelProgress(std::int32_t currentLevel, std::int32_t questionId, bool isCompleted);
  void SaveBonusProgress(BonusCategory currentBonusCategory, std::int32_t currentLevelNo);
  /// The opened level of the chapter named exactly `bonusCategory`; -1 when there is none.
  std::int32_t GetBonusProgress(std::string_view bonusCategory) const;

  // --- debug cheats ---
  void OpenAllLevels();
  void ClearBonusProgress();
  void ClearLevels(std::int32_t maxLevel);

  // --- once-per-install flags ---
  bool IsLocalCacheImported() const;
  bool IsOldCloudCacheImported() const;
  bool IsNewCloudCacheImported() const;
  void SetIsLocalCacheImported(bool value);
  void SetIsOldCloudCacheImported(bool value);
  /// Also sets whether this run's import has settled.
  void SetIsNewCloudCacheImported(bool value);

  /// The import of this run has settled, so the profile may be sent.
  bool IsImportPhaseCompleted() const { return isImportPhaseCompleted_; }
  const std::shared_ptr<Database>& RemoteProfile() const { return remoteFirestoreProfile_; }
  FirebaseAuthHelper& AuthHelper() { return authHelper_; }

  /// The loader of the old realtime-database copies (not used by the start-up, which imports from the document
  /// store): fetches the profile at "Users/"+id and hands it to the start-up's cloud step.
  Routine LoadUserWithFirebaseDatabase(std::string uniqueId, std::function<void(UserModelPtr, bool, bool)> callback);
  /// Fetches a legacy profile and its bonus record from "Users/"+id and "Users/"+id+"_bonus", converted.
  Routine LoadOldUserFromFirebaseDatabase(std::string uniqueId, std::function<void(UserModelPtr, bool)> callback);
  void ImportUserViaFirebaseDatabaseAsync();

 protected:
  void OnCreate() override;

 private:
  void OnCoreProcessesInitializationComplete();
  void ArmTimeLimit();
  Routine CancellationRoutine(double delay);
  bool MirrorHasErrors() const;
  double SecondsSinceStart() const;

  std::optional<UserModelPtr> TryLoadOldUserFromCache();
  void LoadUserFromCache();
  void ImportUserFromCloudWhenReadyAsync();
  void ImportUserViaFirestoreAsync();
  Routine LoadUserWithFirestore(std::string uniqueId, std::function<void(UserModelPtr, bool, bool)> callback);
  void OnUserLoad(UserModelPtr fetchedUser, bool fetchedFromNewFormat, bool fetchCompletedSuccessfully);
  void OnLateUserLoad(UserModelPtr fetchedUser);
  void SetReady(InitializationResult result);

  void SetInventory();
  void TrackGrantsWhileLoading();
  void OnGrantWhileLoading(const std::string& itemId, std::int32_t quantity);
  void SetIsBoundToPellory(bool bound);
  void PelloryOnItemChanged(const std::string& itemId, std::int32_t quantity);
  void SyncItem(const std::string& itemId);

  void SaveUser();
  Routine SaveLocal();
  void WriteLocal();
  void OnGlobalSave();
  void OnFocus(bool focused);
  void ExportUserToCloudAsync();
  Database::Fields UserFields() const;
  bool NetworkReachable() const;
  bool ProfileSaveEnabled() const;
  bool IsOnline() const;

  std::unique_ptr<ReactiveUser> user_;
  std::vector<std::function<void(InitializationResult)>> onReadyCallbacks_;
  bool isReady_ = false;
  bool isImportPhaseCompleted_ = false;
  bool isLocalUserDirty_ = false;
  bool isCloudUserDirty_ = false;
  FirebaseAuthHelper authHelper_;
  std::shared_ptr<Database> remoteFirestoreProfile_;
  std::shared_ptr<DBStruct<UserModel>> remoteProfile_;
  std::shared_ptr<DBStruct<Obsolete::UserProfile>> oldRemoteProfile_;
  std::shared_ptr<DBStruct<Obsolete::BonusProfile>> oldBonusRemoteProfile_;
  DateTime startTime_;
  double startClock_ = 0;
  RoutineHandle cancelHandle_;
  RoutineHandle saveHandle_;
  bool isBoundToPellory_ = false;
  std::string uniqueId_;
  // Goods granted between Initialize and ready, by item id: the profile takes them before it overwrites the inventory.
  bool trackingGrants_ = false;
  std::map<std::string, std::int32_t, std::less<>> knownQuantities_;
  std::map<std::string, std::int64_t, std::less<>> grantsWhileLoading_;
  // The goods as loaded, kept when the game starts before the cloud import has settled: a late cloud copy is merged
  // with these, and what the player gained or spent since is added after (see SetImportedUser).
  std::optional<std::map<std::string, std::int32_t, std::less<>>> goodsAsLoaded_;
  UserModelPtr lateFetched_;
  UserModelPtr lateMerged_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tessarel
