// Which gift belongs where in level 314: a piece and a target match when they carry the same id.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

class Level314PlayerId final : public Component {
 public:
  static void Describe(Type<Level314PlayerId>& type) { type.Field("playerID", &Level314PlayerId::playerID); }

  int playerID = 0;
};

}  // namespace tessarel
