// The map's characters: what the level manager reads.
#pragma once

#include <vector>

#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "meta/phase_helpers.h"

namespace tessarel {

class MapCharactersConfig final : public Object {
 public:
  static void Describe(Type<MapCharactersConfig>& type);
  std::vector<MapCharacterInfo> Characters;
};

}  // namespace tessarel
