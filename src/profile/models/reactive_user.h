// The profile as a reactive model: every field of the record is a key that the game reads, writes and watches.
#pragma once

#include <functional>
#include <memory>

#include "core/models/base_model.h"
#include "core/runtime/multicast.h"
#include "profile/models/user_model.h"

namespace tessarel {

/// Wraps the current UserModel. Its twelve keys ("UserId", "Hint", "Skip", "Coin", "OpenedLevel", "LevelIndex",
/// "PassedLevels", "SkippedLevels", "LuckyWheel", "BonusProgress", "LastRewardTime", "LastDailyReward") hold the
/// record's values (texts as std::string, numbers as std::int32_t, lists as LevelList / ChapterList); a change of a
/// key is written through into UserProfile() at once and raises OnUserUpdate. A key notifies only when its value
/// changes: lists compare by identity, so writers build a new list and set it. Main thread only.
class ReactiveUser final : public BaseModel {
 public:
  static std::unique_ptr<ReactiveUser> Make() { return BaseModel::Create<ReactiveUser>(); }

  /// The first call adopts `newUser` (a new profile when null) and binds the keys; a later one merges it into the
  /// current profile (MergeUser) and notifies every key that changes.
  void InitializeUser(UserModelPtr newUser);
  /// The merge of a fetched copy with the current profile; neither is changed. Goods and the opened level take the
  /// larger value, the map position and a parsable reward time come from `fetched`; every level below the opened one
  /// is listed once as passed or skipped, and records at or above it, and bonus chapters only the current profile
  /// has, follow after those.
  UserModelPtr MergeUser(UserModelPtr fetched) const;

  /// Null until the first InitializeUser.
  const UserModelPtr& UserProfile() const { return profile_; }

  Multicast<> OnUserUpdate;

 private:
  friend class BaseModel;
  ReactiveUser() = default;

  template <class T>
  void InitParam(const char* key, T value, T UserModel::*field);
  void OnSet(bool init);
  void Refresh(const UserModel& profile);

  UserModelPtr profile_;
};

}  // namespace tessarel
