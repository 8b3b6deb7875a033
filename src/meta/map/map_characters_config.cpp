/*
 * Binds the character records to their field names, turns portrait names into pictures and looks
 * characters up by index.
 */
#include "meta/map/map_characters_config.h"

#include <algorithm>

#include "device/screens/art_picture.h"
#include "engine/scene/fields.h"

namespace tessarel {

void MapCharacterInfo::Describe(Record<MapCharacterInfo>& record) {
  // The field "CharacterSprite" fills the name string; the picture member of the same name stays
  // empty until ResolvePictures runs.
  record.Field("CharacterIndex", &MapCharacterInfo::CharacterIndex)
      .Field("CharacterPath", &MapCharacterInfo::CharacterPath)
      .Field("InfoCardKey", &MapCharacterInfo::InfoCardKey)
      .Field("CharacterSprite", &MapCharacterInfo::CharacterSpriteName);
}

void MapCharactersConfig::Describe(Type<MapCharactersConfig>& type) {
  type.Field("Characters", &MapCharactersConfig::Characters);
}

void MapCharactersConfig::ResolvePictures() {
  for (auto& character : Characters) {
    if (!character.CharacterSpriteName.empty()) character.CharacterSprite = NamedPicture(character.CharacterSpriteName);
  }
}

const MapCharacterInfo* MapCharactersConfig::GetByIndex(std::int32_t index) const {
  if (Characters.empty()) return nullptr;
  // Clamped at both ends: with 10 characters, -3 gives the first and 12 gives the last.
  if (index < 0) index = 0;
  const auto i = std::min(static_cast<std::size_t>(index), Characters.size() - 1);
  return &Characters[i];
}

}  // namespace tessarel
