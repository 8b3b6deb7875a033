/*
 * Converts between a BonusCategory and the text a chapter record keeps, using the enum's name
 * table in both directions.
 */
#include "profile/models/level.h"

#include "profile/profile_log.h"

namespace tessarel {

BonusChapter::BonusChapter(BonusCategory category, std::int32_t progress)
    : Chapter(EnumName(category)), OpenedLevel(progress) {}

BonusCategory BonusChapter::Category() const {
  if (const auto category = ParseEnum<BonusCategory>(Chapter)) return *category;
  ProfileLog().Error("BonusLevel Category format is incorrect " + Chapter);
  return BonusCategory::Movie;
}

}  // namespace tessarel
