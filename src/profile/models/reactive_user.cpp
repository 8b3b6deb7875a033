/*
 * Keeps one UserModel and a set of watched keys in step. InitializeUser sends the first record
 * through InitParam, which sets each key and subscribes a callback that copies later changes back
 * into the record. A later record goes through MergeUser, which builds a separate result, and
 * Refresh sets the keys from it so that the callbacks update the existing record. ForEachField is
 * the one list of keys behind both paths.
 */
#include "profile/models/reactive_user.h"

#include <algorithm>

#include "core/extensions/date_time_ext.h"
#include "profile/profile_log.h"

namespace tessarel {

namespace {

// Gives the first record with this number. The pointer leads into the vector the list owns, so it
// is valid only while that list is alive.
const Level* FindLevel(const LevelList& list, std::int32_t number) {
  if (!list) return nullptr;
  const auto it = std::find_if(list->begin(), list->end(), [&](const Level& l) { return l.LN == number; });
  return it == list->end() ? nullptr : &*it;
}

// A record in `first` wins, so passing the current profile first keeps its LQ when both copies
// have the level.
const Level* FindIn(const LevelList& first, const LevelList& second, std::int32_t number) {
  const Level* found = FindLevel(first, number);
  return found ? found : FindLevel(second, number);
}

bool Listed(const std::vector<Level>& levels, std::int32_t number) {
  return std::any_of(levels.begin(), levels.end(), [&](const Level& l) { return l.LN == number; });
}

// Records at or above the opened level (the solved last level among them) are kept after the rebuilt ones, the
// current copy's first, each level once.
void AppendBeyond(const LevelList& from, std::int32_t openedLevel, std::vector<Level>& into,
                  const std::vector<Level>& alsoListed) {
  if (!from) return;
  for (const Level& level : *from)
    if (level.LN >= openedLevel && !Listed(into, level.LN) && !Listed(alsoListed, level.LN)) into.push_back(level);
}

// Needs result.OpenedLevel to be set already. Take it as 4, with level 1 passed in the current
// copy, and level 1 skipped and level 2 passed in the fetched one: the loop gives passed {1, 2}
// and skipped {3}. Passed in either copy beats skipped in the other, and a level neither copy
// knows is filled in as skipped with LQ 0.
void MergeLevels(const UserModel& current, const UserModel& fetched, UserModel& result) {
  std::vector<Level> passed;
  std::vector<Level> skipped;
  for (std::int32_t i = 1; i < result.OpenedLevel; ++i) {
    if (const Level* p = FindIn(current.PassedLevels, fetched.PassedLevels, i)) {
      passed.push_back(*p);
    } else if (const Level* s = FindIn(current.SkippedLevels, fetched.SkippedLevels, i)) {
      skipped.push_back(*s);
    } else {
      skipped.push_back({i, 0, 0});
    }
  }
  // Both passed lists go in before the skipped ones, because the last two calls leave out levels
  // already in `passed`; in another order a level could land in both lists.
  AppendBeyond(current.PassedLevels, result.OpenedLevel, passed, {});
  AppendBeyond(fetched.PassedLevels, result.OpenedLevel, passed, {});
  AppendBeyond(current.SkippedLevels, result.OpenedLevel, skipped, passed);
  AppendBeyond(fetched.SkippedLevels, result.OpenedLevel, skipped, passed);
  result.PassedLevels = MakeLevelList(std::move(passed));
  result.SkippedLevels = MakeLevelList(std::move(skipped));
}

void MergeChapters(const UserModel& current, const UserModel& fetched, UserModel& result) {
  // Reusing the current pointer keeps the list's identity, so the BonusProgress key does not
  // notify on Refresh.
  if (!fetched.BonusProgress) {
    result.BonusProgress = current.BonusProgress;
    return;
  }
  std::vector<BonusChapter> chapters;
  const auto findCurrent = [&](const std::string& name) -> const BonusChapter* {
    if (!current.BonusProgress) return nullptr;
    const auto& list = *current.BonusProgress;
    const auto it = std::find_if(list.begin(), list.end(), [&](const BonusChapter& c) { return c.Chapter == name; });
    return it == list.end() ? nullptr : &*it;
  };
  for (const BonusChapter& chapter : *fetched.BonusProgress) {
    if (const BonusChapter* mine = findCurrent(chapter.Chapter)) {
      BonusChapter copy(*mine);
      // Locked is -1, so a plain maximum lets an opened chapter win: -1 against 0 gives 0, and 3
      // against 5 gives 5.
      copy.OpenedLevel = std::max(mine->OpenedLevel, chapter.OpenedLevel);
      chapters.push_back(std::move(copy));
    } else {
      chapters.push_back(chapter);
    }
  }
  // Chapters only this device has entered are kept too, so a merge never loses bonus progress.
  if (current.BonusProgress) {
    for (const BonusChapter& mine : *current.BonusProgress) {
      const bool merged = std::any_of(chapters.begin(), chapters.end(),
                                      [&](const BonusChapter& c) { return c.Chapter == mine.Chapter; });
      if (!merged) chapters.push_back(mine);
    }
  }
  result.BonusProgress = MakeChapterList(std::move(chapters));
}

// Time and reward are taken from the same copy so that they stay a pair. The fetched copy wins
// when its time parses, unless the current time also parses and is later; equal times go to the
// fetched copy. If the fetched time does not parse, the current pair stays, whatever it holds.
void MergeDailyReward(const UserModel& current, const UserModel& fetched, UserModel& result) {
  const UserModel* source = &current;
  DateTime fetchedTime;
  if (DateTimeExt::TryParseDateTime(fetched.LastRewardTime, fetchedTime)) {
    DateTime currentTime;
    const bool currentLater =
        DateTimeExt::TryParseDateTime(current.LastRewardTime, currentTime) && fetchedTime.ticks < currentTime.ticks;
    source = currentLater ? &current : &fetched;
  }
  result.LastRewardTime = source->LastRewardTime;
  result.LastDailyReward = source->LastDailyReward;
}

/// The profile's fields that the model holds, each under its key, in the order they are set.
template <class Visit>
void ForEachField(Visit&& visit) {
  // A field left out of this list is neither bound nor refreshed. Refresh sets the keys in this
  // order, so a listener raised by Coin still reads the old level lists from the record.
  visit("UserId", &UserModel::UserId);
  visit("Hint", &UserModel::Hint);
  visit("Skip", &UserModel::Skip);
  visit("Coin", &UserModel::Coin);
  visit("OpenedLevel", &UserModel::OpenedLevel);
  visit("LevelIndex", &UserModel::LevelIndex);
  visit("PassedLevels", &UserModel::PassedLevels);
  visit("SkippedLevels", &UserModel::SkippedLevels);
  visit("LuckyWheel", &UserModel::LuckyWheel);
  visit("BonusProgress", &UserModel::BonusProgress);
  visit("LastRewardTime", &UserModel::LastRewardTime);
  visit("LastDailyReward", &UserModel::LastDailyReward);
}

}  // namespace

void ReactiveUser::InitializeUser(UserModelPtr newUser) {
  if (!newUser) newUser = std::make_shared<UserModel>();
  if (profile_) {
    ProfileLog().Info("New User: " + newUser->ToString());
    // The merge result only supplies values. The object behind UserProfile() stays the same, so
    // pointers already held to it keep following the profile.
    Refresh(*MergeUser(newUser));
    return;
  }
  profile_ = std::move(newUser);
  Bind();
  const UserModel& p = *profile_;
  ForEachField([&](const char* key, auto field) { InitParam(key, p.*field, field); });
  ProfileLog().Info(profile_->ToString());
}

template <class T>
void ReactiveUser::InitParam(const char* key, T value, T UserModel::*field) {
  Set(key, ModelValue(std::move(value)));
  Subscribe(key, ModelCallback([this, field](bool init, const ModelValue& changed) {
              // A call with `init` set skips the write and the log but still raises OnUserUpdate
              // through OnSet.
              if (!init) {
                // shared_ptr has no ->* operator, hence the get().
                profile_.get()->*field = changed.As<T>();
                ProfileLog().Info(profile_->ToString());
              }
              OnSet(init);
            }));
}

void ReactiveUser::OnSet(bool /*init*/) { OnUserUpdate.Raise(); }

void ReactiveUser::Refresh(const UserModel& p) {
  ForEachField([&](const char* key, auto field) { Set(key, p.*field); });
}

UserModelPtr ReactiveUser::MergeUser(UserModelPtr fetched) const {
  if (!fetched) fetched = std::make_shared<UserModel>();
  if (!profile_) return fetched;
  const UserModel& current = *profile_;
  auto result = std::make_shared<UserModel>();
  result->Coin = std::max(fetched->Coin, current.Coin);
  result->Hint = std::max(fetched->Hint, current.Hint);
  result->Skip = std::max(fetched->Skip, current.Skip);
  result->LuckyWheel = std::max(fetched->LuckyWheel, current.LuckyWheel);
  // Must come before MergeLevels, which makes one record for each level below this number; the cap
  // also bounds that loop.
  result->OpenedLevel = std::min(std::max(fetched->OpenedLevel, current.OpenedLevel), UserModel::MaxOpenedLevel);
  result->LevelIndex = fetched->LevelIndex;
  MergeDailyReward(current, *fetched, *result);
  MergeLevels(current, *fetched, *result);
  MergeChapters(current, *fetched, *result);
  return result;
}

}  // namespace tessarel
