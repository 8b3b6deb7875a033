// The map's characters: what the level manager reads.
#pragma once

#include <vector>

#include "engine/scene/fields.h"
#include "engine/ui/image.h"

namespace tessarel {

/// A character earned every five map levels.
struct MapCharacterInfo {
  ui::PictureSource CharacterSprite;

  static void Describe(Record<MapCharacterInfo>& record) {
    record.Field("CharacterSprite", &MapCharacterInfo::CharacterSprite);
  }
};

class MapCharactersConfig final : public Object {
 public:
  static void Describe(Type<MapCharactersConfig>& type);
  std::vector<MapCharacterInfo> Characters;
};

}  // namespace tessarel
