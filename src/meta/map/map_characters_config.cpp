#include "meta/map/map_characters_config.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace tessarel {

void MapCharacterInfo::Describe(Record<MapCharacterInfo>& record) {
  record.Field("CharacterIndex", &MapCharacterInfo::CharacterIndex)
      .Field("CharacterPath", &MapCharacterInfo::CharacterPath)
      .Field("InfoCardKey", &MapCharacterInfo::InfoCardKey)
      .Field("CharacterSprite", &MapCharacterInfo::CharacterSprite);
}

void MapCharactersConfig::Describe(Type<MapCharactersConfig>& type) {
  type.Field("Characters", &MapCharactersConfig::Characters);
}

const MapCharacterInfo* MapCharactersConfig::GetByIndex(std::int32_t index) const {
  if (Characters.empty()) return nullptr;
  if (index < 0) index = 0;
  const auto i = std::min(static_cast<std::size_t>(index), Characters.size() - 1);
  return &Characters[i];
}

}  // namespace tessarel
