/*
 * Describes the character list and defines nothing else of the class.
 */
#include "meta/map/map_characters_config.h"

namespace tessarel {

void MapCharactersConfig::Describe(Type<MapCharactersConfig>& type) {
  type.Field("Characters", &MapCharactersConfig::Characters);
}

}  // namespace tessarel
