// The characters met along the map: one for every five levels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"

namespace tessarel {

template <class T>
class Record;

/// One character of the map: the template of its figure and the key of its info card. Character k belongs to levels
/// 5k+1 to 5k+5.
struct MapCharacterInfo {
  std::int32_t CharacterIndex = 0;
  /// The template of the figure ("Characters/<name>", content/characters/<name>.yaml).
  std::string CharacterPath;
  /// Localisation key of the info card.
  std::string InfoCardKey;

  /// The character's portrait (what the info card, the level cursor and the start panel show); filled from
  /// CharacterSpriteName by ResolvePictures.
  ui::PictureSource CharacterSprite;
  /// The portrait as templates name pictures ("art:characters/01-portrait").
  std::string CharacterSpriteName;

  static void Describe(Record<MapCharacterInfo>& record);
};

/// The configuration asset "Config/MapCharactersConfig": the characters in map order.
class MapCharactersConfig final : public Object {
 public:
  static constexpr std::string_view CHARACTER_PATH_FORMAT = "Characters/{0}";

  std::vector<MapCharacterInfo> Characters;

  /// The character of an index; the last one for an index beyond the list; null when the list is empty.
  const MapCharacterInfo* GetByIndex(std::int32_t index) const;
  /// Turns every character's portrait name into its picture; run once the asset is loaded.
  void ResolvePictures();
  /// (level - 1) / 5.
  static std::int32_t CharacterIndexOfLevel(std::int32_t level) { return (level - 1) / 5; }

  static void Describe(Type<MapCharactersConfig>& type);
};

}  // namespace tessarel
