// The win page's cross-promotion cards.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/type.h"

namespace tessarel {

/// The small card: filled with a game to promote, or hidden when there is none.
class MiniCrossPromoController final : public Component {
 public:
  static void Describe(Type<MiniCrossPromoController>& type);
  void Initialize();
};

/// The big card: decides whether it belongs to a level and, when it does, fills itself.
class BigCrossPromoController final : public Component {
 public:
  static void Describe(Type<BigCrossPromoController>& type);
  void InitializeWithLevel(int levelIndex);
  bool IsCrossPromoTime = false;
};

}  // namespace tessarel
