// The bonus chapters of the map, by number.
#pragma once

#include <cstdint>

#include "engine/scene/enum_names.h"

namespace tessarel {

// Saved chapters carry a member's name, not its number. None and Emoji have no counterpart in the
// legacy bonus record, so asking that record for them logs an error.
enum class BonusCategory : std::int32_t {
  None = -1,
  Movie = 0,
  Logo = 1,
  City = 2,
  Band = 3,
  Movie2 = 4,
  Movie3 = 5,
  Logo2 = 6,
  BlackFriday = 7,
  SpotOdd = 8,
  FillInTheBlanks = 9,
  Christmas = 10,
  Christmas2 = 11,
  Christmas3 = 12,
  Emoji = 13,
};

}  // namespace tessarel

// BonusChapter stores these texts and profile merges match chapters by them. Changing one leaves
// chapters saved under the old text without a member, and BonusChapter::Category() then reports
// them as Movie.
TESSAREL_ENUM_NAMES(tessarel::BonusCategory, {tessarel::BonusCategory::None, "None"},
                    {tessarel::BonusCategory::Movie, "Movie"}, {tessarel::BonusCategory::Logo, "Logo"},
                    {tessarel::BonusCategory::City, "City"}, {tessarel::BonusCategory::Band, "Band"},
                    {tessarel::BonusCategory::Movie2, "Movie2"}, {tessarel::BonusCategory::Movie3, "Movie3"},
                    {tessarel::BonusCategory::Logo2, "Logo2"}, {tessarel::BonusCategory::BlackFriday, "BlackFriday"},
                    {tessarel::BonusCategory::SpotOdd, "SpotOdd"},
                    {tessarel::BonusCategory::FillInTheBlanks, "FillInTheBlanks"},
                    {tessarel::BonusCategory::Christmas, "Christmas"},
                    {tessarel::BonusCategory::Christmas2, "Christmas2"},
                    {tessarel::BonusCategory::Christmas3, "Christmas3"}, {tessarel::BonusCategory::Emoji, "Emoji"});
