/*
 * Resolves what a bonus chapter shows and where it starts, looking up pictures, ribbon, title and
 * start level by BonusCategory. The picture lookups read maps that Validate completes after
 * loading, and pass the name they find to Picture, which pairs it with a folder under the template
 * root. Start levels come from LevelRemoteConfig through GetStartLevels, and StartLevels caches
 * them until IsUpdateCachesNeeded is set. AllBonusCategories decides which chapters Validate and
 * the start levels cover, and in which order.
 */
#include "app/levels/special_chapter_config.h"

#include <algorithm>

#include "app/levels/keyed_map_field.h"
#include "app/levels/level_remote_config.h"
#include "device/localization/text_map_field.h"
#include "engine/platform/log.h"
#include "engine/templates/template_library.h"

namespace tessarel {

TESSAREL_REGISTER(SpecialChapterConfig);

namespace {

bool Contains(const std::vector<BonusCategory>& list, BonusCategory category) {
  return std::find(list.begin(), list.end(), category) != list.end();
}

// A category without a case logs an error and yields 0, which GetStartLevels then raises to the
// greatest start level. A chapter added to AllBonusCategories therefore needs a case here to start
// at its own level.
int StartLevelInTable(const LevelRemoteConfig& table, BonusCategory category) {
  switch (category) {
    case BonusCategory::Movie:
      return table.movieStartLevel;
    case BonusCategory::Logo:
      return table.logoStartLevel;
    case BonusCategory::City:
      return table.cityStartLevel;
    case BonusCategory::Band:
      return table.bandStartLevel;
    case BonusCategory::Movie2:
      return table.movie2StartLevel;
    case BonusCategory::Movie3:
      return table.movie3StartLevel;
    case BonusCategory::Logo2:
      return table.logo2StartLevel;
    case BonusCategory::BlackFriday:
      return table.blackFridayStartLevel;
    case BonusCategory::SpotOdd:
      return table.spotOddStartLevel;
    case BonusCategory::FillInTheBlanks:
      return table.fillInTheBlanksStartLevel;
    case BonusCategory::Christmas:
      return table.christmasStartLevel;
    case BonusCategory::Christmas2:
      return table.christmas2StartLevel;
    case BonusCategory::Christmas3:
      return table.christmas3StartLevel;
    case BonusCategory::Emoji:
      return table.emojiStartLevel;
    default:
      Log(LogSeverity::Error, std::string(EnumName(category)) + " not implemented.");
      return 0;
  }
}

}  // namespace

// The head is named here rather than taken from the front of the family list, so reordering a list
// does not change the result. Movie2 gives Movie with isUnique false; SpotOdd gives SpotOdd with
// isUnique true.
BonusCategory BonusCategoryInfo::GetMainCategory(BonusCategory category, bool& isUnique) {
  isUnique = false;
  if (IsMovie(category)) return BonusCategory::Movie;
  if (IsLogo(category)) return BonusCategory::Logo;
  if (IsChristmas(category)) return BonusCategory::Christmas;
  isUnique = true;
  return category;
}

bool BonusCategoryInfo::IsMovie(BonusCategory category) { return Contains(movieCategories, category); }
bool BonusCategoryInfo::IsLogo(BonusCategory category) { return Contains(logoCategories, category); }
bool BonusCategoryInfo::IsChristmas(BonusCategory category) { return Contains(christmasCategories, category); }
bool BonusCategoryInfo::IsBlackFriday(BonusCategory category) { return Contains(blackFridayCategories, category); }

void SpecialChapterConfig::Describe(Type<SpecialChapterConfig>& type) {
  using C = SpecialChapterConfig;
  type.Field("OstrelsJourneyLevels", &C::OstrelsJourneyLevels);
  type.Field("OstrelsJourneyActiveMapButtonSprite", &C::OstrelsJourneyActiveMapButtonSprite);
  type.Field("OstrelsJourneyPassiveMapButtonSprite", &C::OstrelsJourneyPassiveMapButtonSprite);
  type.Field("MirobelsJourneyLevels", &C::MirobelsJourneyLevels);
  type.Field("MirobelsJourneyActiveMapButtonSprite", &C::MirobelsJourneyActiveMapButtonSprite);
  type.Field("MirobelsJourneyPassiveMapButtonSprite", &C::MirobelsJourneyPassiveMapButtonSprite);
  type.Field("introActiveSprites", &C::introActiveSprites);
  type.Field("introPassiveSprites", &C::introPassiveSprites);
  type.Field("introRibbons", &C::introRibbons);
  type.Field("blackFridayLevelSprites", &C::blackFridayLevelSprites,
             {.remoteKey = {}, .description = "Black Friday Randomized Level Sprites"});
}

ui::PictureSource SpecialChapterConfig::Picture(const std::string& name) {
  if (name.empty()) return {};
  const std::filesystem::path root = TemplateLibrary::Instance().root();
  constexpr std::string_view kArt = "art:";
  if (name.starts_with(kArt)) {
    std::string file = name.substr(kArt.size());
    // The suffix is added only when the name has none: "art:chapters/ribbon-red" becomes
    // "chapters/ribbon-red.svg" in the art folder, while a name ending in ".png" stays as it is.
    // Anything after a dot in the last path part counts as an extension.
    if (std::filesystem::path(file).extension().empty()) file += ".svg";
    return {file, root / "art"};
  }
  // Names without the prefix, such as "emoji:clapper-board", pass through unchanged with the
  // template root as their folder.
  return {name, root};
}

std::vector<int> SpecialChapterConfig::DefaultOstrelsJourneyLevels() {
  std::vector<int> ids;
  // Both ends are included, which makes 24 ids.
  for (int id = 501; id <= 524; ++id) ids.push_back(id);
  return ids;
}

// Leaving a chapter out has effects elsewhere: StartLevelOf returns 0 for it and Validate does not
// check its pictures.
std::vector<BonusCategory> SpecialChapterConfig::AllBonusCategories() {
  return {BonusCategory::Movie,   BonusCategory::Logo,
          BonusCategory::City,    BonusCategory::Band,
          BonusCategory::Movie2,  BonusCategory::Movie3,
          BonusCategory::Logo2,   BonusCategory::BlackFriday,
          BonusCategory::SpotOdd, BonusCategory::FillInTheBlanks,
          BonusCategory::Emoji};
}

std::vector<std::pair<BonusCategory, int>> SpecialChapterConfig::GetStartLevels() const {
  std::vector<std::pair<BonusCategory, int>> levels;
  const LevelRemoteConfig* table = LevelRemoteConfig::Instance();
  int greatest = 0;
  for (const BonusCategory category : AllBonusCategories()) {
    // Without a level table each chapter gets 0, and so does the greatest value, so the whole list
    // stays 0.
    const int start = table ? StartLevelInTable(*table, category) : 0;
    levels.emplace_back(category, start);
    greatest = std::max(greatest, start);
  }
  // This needs a second pass because the greatest start is known only once all chapters are read.
  // With Movie at 30, Logo at 0 and City at 50 as the greatest, Logo becomes 50.
  for (auto& [category, start] : levels)
    if (start == 0) start = greatest;
  return levels;
}

const std::vector<std::pair<BonusCategory, int>>& SpecialChapterConfig::StartLevels() {
  // The flag is cleared only after the rebuild. The rebuild replaces the content of the same
  // stored list, so callers should not keep iterators into it across a profile change.
  if (!startLevels_ || IsUpdateCachesNeeded) {
    startLevels_ = GetStartLevels();
    IsUpdateCachesNeeded = false;
  }
  return *startLevels_;
}

// A listed chapter can also give 0, namely when no start level above 0 was found.
int SpecialChapterConfig::StartLevelOf(BonusCategory category) {
  for (const auto& [listed, start] : StartLevels())
    if (listed == category) return start;
  return 0;
}

// Later finds override earlier ones: the active Movie picture, then the chapter's own active one,
// then its passive one if the chapter is inactive. What counts is that an entry exists, not that
// it has text, so the Movie picture serves only chapters with no entry at all.
ui::PictureSource SpecialChapterConfig::GetSpecialChapterTriviaSprite(BonusCategory category, bool isActive) const {
  std::string picture;
  if (const auto movie = introActiveSprites.find(BonusCategory::Movie); movie != introActiveSprites.end())
    picture = movie->second;
  if (const auto active = introActiveSprites.find(category); active != introActiveSprites.end())
    picture = active->second;
  if (!isActive)
    if (const auto passive = introPassiveSprites.find(category); passive != introPassiveSprites.end())
      picture = passive->second;
  return Picture(picture);
}

std::optional<ui::PictureSource> SpecialChapterConfig::GetSpecialChapterTitleRibbon(BonusCategory category) const {
  static constexpr const char* colours[] = {"Red",   "Green", "Blue",  "Purple", "Red", "Red",
                                            "Green", "Red",   "Green", "Blue",   "Red", "Green"};
  // The enum's numeric value picks the colour, so renumbering BonusCategory recolours the ribbons.
  // Value 3 gives Purple; a negative value or one from 12 upwards gives Blue.
  const int value = static_cast<int>(category);
  const char* colour = value >= 0 && value < 12 ? colours[value] : "Blue";
  const auto found = introRibbons.find(colour);
  // The default ribbon entries exist but are empty, so a colour has no ribbon until the
  // configuration names a picture for it.
  if (found == introRibbons.end() || found->second.empty()) return std::nullopt;
  return Picture(found->second);
}

bool SpecialChapterConfig::TryGetTitleTexts(BonusCategory category, std::string& key, std::string& fallback) {
  struct Title {
    const char* key;
    const char* fallback;
  };
  const auto set = [&](Title title) {
    key = title.key;
    fallback = title.fallback;
    return true;
  };
  // Families are tested before the switch, so all their parts share one title: Movie2 and Movie3
  // both get "MovieTrivia". The shopping chapters are not grouped this way and have a title each
  // below.
  if (BonusCategoryInfo::IsMovie(category)) return set({"MovieTrivia", "Movie Trivia"});
  if (BonusCategoryInfo::IsLogo(category)) return set({"LogoTrivia", "Logo Trivia"});
  if (BonusCategoryInfo::IsChristmas(category)) return set({"ChristmasTrivia", "Christmas Trivia"});
  switch (category) {
    case BonusCategory::City:
      return set({"CityTrivia", "City Trivia"});
    case BonusCategory::Band:
      return set({"BandTrivia", "Band Trivia"});
    case BonusCategory::BlackFriday:
      return set({"BlackFridayTrivia", "Shopping Frenzy Trivia"});
    case BonusCategory::SpotOdd:
      return set({"SpotOddTrivia", "Spot The Odd One Trivia"});
    case BonusCategory::FillInTheBlanks:
      return set({"FillInTheBlankTrivia", "Fill In The Blank Trivia"});
    case BonusCategory::Emoji:
      return set({"EmojiTrivia", "Emoji Trivia"});
    default:
      set({"Trivia", "Trivia"});
      return false;
  }
}

std::optional<ui::PictureSource> SpecialChapterConfig::GetGenericLevelSprite(BonusCategory category, int currentIndex,
                                                                             int& next) const {
  // Set before the checks so that the early returns leave the caller's position where it was.
  next = currentIndex;
  if (!BonusCategoryInfo::IsBlackFriday(category)) {
    Log(LogSeverity::Error, "No generic image is defined for selected category " + std::string(EnumName(category)));
    return std::nullopt;
  }
  const int count = static_cast<int>(blackFridayLevelSprites.size());
  if (count == 0) {
    // Nothing to cycle through: no picture rather than a division by zero.
    Log(LogSeverity::Error, "No generic image is configured for " + std::string(EnumName(category)));
    return std::nullopt;
  }
  // The remainder of a negative number is negative in C++, so count is added and the remainder
  // taken again. With 3 pictures, index 4 shows picture 1 and sets next to 2; index -1 shows
  // picture 2 and sets next to 0.
  const int index = ((currentIndex % count) + count) % count;
  next = (currentIndex + 1) % count;
  return Picture(blackFridayLevelSprites[static_cast<std::size_t>(index)]);
}

void SpecialChapterConfig::Validate() {
  for (const BonusCategory category : AllBonusCategories()) {
    // Indexing the map creates a missing entry as an empty string, which is how each listed
    // chapter ends up in both maps.
    auto& active = introActiveSprites[category];
    auto& passive = introPassiveSprites[category];
    if (active.empty()) Log(LogSeverity::Error, std::string(EnumName(category)) + " does not have active sprite");
    // A passive picture that is already set is kept. If the active one is empty too, both stay
    // empty.
    if (passive.empty()) passive = active;
  }
}

}  // namespace tessarel
