// The list elements of the profile: a level played, and the progress in one bonus chapter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "profile/models/bonus_category.h"

namespace tessarel {

/// A map level recorded as passed or skipped.
struct Level {
  /// The map level number.
  std::int32_t LN = 0;
  /// The question id of the level as played; 0 in records a merge makes up.
  std::int32_t LQ = 0;
  /// Kept in memory only; never written.
  std::int32_t defaultLQ = 0;

  bool operator==(const Level& other) const { return LN == other.LN && LQ == other.LQ; }
};

/// The opened level of one bonus chapter; -1 means locked.
struct BonusChapter {
  /// The name of a BonusCategory member, such as "Movie".
  std::string Chapter;
  std::int32_t OpenedLevel = -1;

  BonusChapter() = default;
  BonusChapter(BonusCategory category, std::int32_t progress);

  bool IsLocked() const { return OpenedLevel == -1; }
  /// `Chapter` as a member, ignoring case; a name of no member logs "BonusLevel Category format is incorrect <name>"
  /// and gives Movie.
  BonusCategory Category() const;

  bool operator==(const BonusChapter&) const = default;
};

/// Profile lists are shared and never changed once set: a writer builds a new list and sets it, which is how a change
/// is told apart (lists compare by identity). A null list counts as empty.
using LevelList = std::shared_ptr<const std::vector<Level>>;
using ChapterList = std::shared_ptr<const std::vector<BonusChapter>>;

inline LevelList MakeLevelList(std::vector<Level> levels = {}) {
  return std::make_shared<const std::vector<Level>>(std::move(levels));
}
inline ChapterList MakeChapterList(std::vector<BonusChapter> chapters = {}) {
  return std::make_shared<const std::vector<BonusChapter>>(std::move(chapters));
}

}  // namespace tessarel
