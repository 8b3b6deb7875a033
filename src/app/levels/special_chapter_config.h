// The bonus chapters: their families, their configuration (pictures, ribbons, the story series) and start levels.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "profile/models/bonus_category.h"

namespace tessarel {

class LevelRemoteConfig;

/// One chapter as the chapter screens list it.
class BonusCategoryInfo {
 public:
  BonusCategory category = BonusCategory::None;
  /// The head of its family (Movie, Logo, Christmas), or the chapter itself.
  BonusCategory mainCategory = BonusCategory::None;
  /// The chapter belongs to no family.
  bool isGloballyUnique = false;
  /// No other member of its family is listed.
  bool isUnique = false;
  /// Its part number within the family (1 + the members listed after it); 0 without family.
  int partIndexInMainCategory = 0;

  static inline const std::vector<BonusCategory> movieCategories{BonusCategory::Movie, BonusCategory::Movie2,
                                                                 BonusCategory::Movie3};
  static inline const std::vector<BonusCategory> logoCategories{BonusCategory::Logo, BonusCategory::Logo2};
  static inline const std::vector<BonusCategory> christmasCategories{
      BonusCategory::Christmas, BonusCategory::Christmas2, BonusCategory::Christmas3};
  static inline const std::vector<BonusCategory> blackFridayCategories{
      BonusCategory::BlackFriday, BonusCategory::SpotOdd, BonusCategory::FillInTheBlanks};

  /// The family head of a chapter; `isUnique` is false for members of the movie, logo and Christmas families. The
  /// shopping family counts as unique.
  static BonusCategory GetMainCategory(BonusCategory category, bool& isUnique);
  static bool IsMovie(BonusCategory category);
  static bool IsLogo(BonusCategory category);
  static bool IsChristmas(BonusCategory category);
  static bool IsBlackFriday(BonusCategory category);
};

/// The configuration "config/SpecialChapterConfig.yaml": the two story series (question ids and map-button pictures),
/// the chapter pictures and title ribbons, and the pictures cycled through the shopping-family levels.
class SpecialChapterConfig final : public Object {
 public:
  static void Describe(Type<SpecialChapterConfig>& type);

  static constexpr int BonusCategoryLevelCount = 10;

  /// The start-level cache is stale (set on every profile change).
  bool IsUpdateCachesNeeded = false;
  std::vector<int> OstrelsJourneyLevels = DefaultOstrelsJourneyLevels();
  /// Pictures are named as in templates: "emoji:clapper-board", or "art:chapters/ribbon-red" for the shared art.
  std::string OstrelsJourneyActiveMapButtonSprite;
  std::string OstrelsJourneyPassiveMapButtonSprite;
  std::vector<int> MirobelsJourneyLevels{558, 561, 568, 573, 562, 563};
  std::string MirobelsJourneyActiveMapButtonSprite;
  std::string MirobelsJourneyPassiveMapButtonSprite;
  std::map<BonusCategory, std::string> introActiveSprites;
  std::map<BonusCategory, std::string> introPassiveSprites;
  std::map<std::string, std::string, std::less<>> introRibbons{
      {"Blue", {}}, {"Green", {}}, {"Red", {}}, {"Purple", {}}};
  std::vector<std::string> blackFridayLevelSprites;

  /// A picture named in this asset, ready for an image.
  static ui::PictureSource Picture(const std::string& name);

  /// The chapters the chapter screens list, in this order (a new list each time; no Christmas chapter).
  static std::vector<BonusCategory> AllBonusCategories();

  /// Each listed chapter's start level from the level table, in AllBonusCategories order; a start level of 0 takes the
  /// greatest one. Rebuilt when absent or stale.
  const std::vector<std::pair<BonusCategory, int>>& StartLevels();
  const std::vector<std::pair<BonusCategory, int>>& NonPromoStartLevels() { return StartLevels(); }
  /// The start level of one chapter, 0 when it is not listed.
  int StartLevelOf(BonusCategory category);

  ui::PictureSource GetSpecialChapterTriviaSprite(BonusCategory category, bool isActive) const;
  /// The ribbon of the chapter's colour, none when that colour has no picture.
  std::optional<ui::PictureSource> GetSpecialChapterTitleRibbon(BonusCategory category) const;
  /// The chapter's title key and English fallback; false (with "Trivia") for a chapter without its own title.
  static bool TryGetTitleTexts(BonusCategory category, std::string& key, std::string& fallback);
  /// For the shopping family: the picture at `currentIndex` (cycling) and the index after it. Otherwise, or with no
  /// pictures configured, no picture and `next` = `currentIndex`, with a logged error.
  std::optional<ui::PictureSource> GetGenericLevelSprite(BonusCategory category, int currentIndex, int& next) const;

  /// Gives every listed chapter an entry in both picture maps: an inactive picture defaults to the active one, and a
  /// chapter without an active picture is logged. Run when the asset is loaded.
  void Validate();

 private:
  static std::vector<int> DefaultOstrelsJourneyLevels();
  std::vector<std::pair<BonusCategory, int>> GetStartLevels() const;

  std::optional<std::vector<std::pair<BonusCategory, int>>> startLevels_;
};

}  // namespace tessarel
