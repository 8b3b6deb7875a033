// The profile manager's loaders of the old realtime-database copies.
#include "profile/cloud/realtime_mirrors.h"
#include "profile/profile_log.h"
#include "profile/profile_manager.h"

namespace tessarel {

// Fetches a player's records from the realtime database in coroutines and passes the outcome to a
// callback as a UserModel, or null when no matching one was found. Both loaders first check the
// network, the save switch, the id and the installed services, then wait for the load, apply the
// remote changes and accept a user only if its stored UserId equals the id asked for. One reads
// the record as a UserModel directly, the other converts a pair of obsolete records.
void ProfileManager::ImportUserViaFirebaseDatabaseAsync() {
  Run(LoadUserWithFirebaseDatabase(UniqueId(), [this](UserModelPtr user, bool newFormat, bool completed) {
    OnUserLoad(std::move(user), newFormat, completed);
  }));
}

// Both parameters are taken by value because the coroutine still uses them after its wait, when
// the caller's own arguments may be gone.
Routine ProfileManager::LoadUserWithFirebaseDatabase(std::string uniqueId,
                                                     std::function<void(UserModelPtr, bool, bool)> callback) {
  // Offline, switched off or with an id that names no single node, nothing was fetched: not a completed import.
  if (!NetworkReachable() || !ProfileSaveEnabled() || !Database::IsSafeDocumentId(uniqueId) ||
      !sdk::CloudServices::IsInstalled()) {
    callback(nullptr, true, false);
    co_return;
  }
  remoteProfile_ = std::make_shared<DBStruct<UserModel>>(FirebaseDatabaseUsers + uniqueId);
  ProfileLog().Info("Trying to fetch current user...");
  // The local pointer keeps this mirror alive across the wait, even if another call replaces
  // remoteProfile_ meanwhile.
  const auto mirror = remoteProfile_;
  if (mirror->IsWaitingDbLoad()) co_await mirror->WaitForDBLoad();
  // A null user with completed true therefore means that the load ended without errors but held no
  // matching record.
  const bool completed = !mirror->HasErrors();
  mirror->ApplyRemoteChanges();
  UserModelPtr fetched;
  if (mirror->data && mirror->data->UserId == uniqueId) {
    ProfileLog().Info("Getting remote profile: {0}", mirror->data->ToString());
    fetched = mirror->data;
  }
  callback(fetched, true, completed);
}

Routine ProfileManager::LoadOldUserFromFirebaseDatabase(std::string uniqueId,
                                                        std::function<void(UserModelPtr, bool)> callback) {
  UserModelPtr fetched;
  if (NetworkReachable() && ProfileSaveEnabled() && Database::IsSafeDocumentId(uniqueId) &&
      sdk::CloudServices::IsInstalled()) {
    ProfileLog().Info("Trying to fetch old user...");
    oldRemoteProfile_ = std::make_shared<DBStruct<Obsolete::UserProfile>>(FirebaseDatabaseUsers + uniqueId);
    oldBonusRemoteProfile_ =
        std::make_shared<DBStruct<Obsolete::BonusProfile>>(FirebaseDatabaseUsers + uniqueId + "_bonus");
    const auto user = oldRemoteProfile_;
    const auto bonus = oldBonusRemoteProfile_;
    // The waits run one after the other, and neither record is applied until both have ended.
    if (user->IsWaitingDbLoad()) co_await user->WaitForDBLoad();
    if (bonus->IsWaitingDbLoad()) co_await bonus->WaitForDBLoad();
    user->ApplyRemoteChanges();
    bonus->ApplyRemoteChanges();
    std::shared_ptr<Obsolete::UserProfile> oldUser;
    if (user->data && user->data->UserId == uniqueId) {
      ProfileLog().Info("Getting old remote profile...");
      oldUser = user->data;
    }
    if (bonus->data) ProfileLog().Info("Getting old remote bonus profile...");
    // The user record decides: a bonus record alone yields null, while a missing bonus is passed
    // on as a null pointer.
    if (oldUser) fetched = std::make_shared<UserModel>(*oldUser, bonus->data.get());
    // Reached only after both waits, so a call turned away by the checks above leaves the flag as
    // it was.
    SetIsOldCloudCacheImported(true);
  }
  callback(fetched, false);
}

}  // namespace tessarel
