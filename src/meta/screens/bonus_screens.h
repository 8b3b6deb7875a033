// The chapter screens: what the level manager asks of them.
#pragma once

#include "core/screens/controller.h"
#include "profile/models/bonus_category.h"

namespace tessarel {

/// The story intro of a first-series story level.
class OstrelsJourneyIntroController : public Controller<> {
 public:
  using Controller<>::Initialize;
  void Initialize(int levelNo, int questionId);
};

/// Offers to continue a chapter where the player got to before.
class BonusFetchProgressController : public Controller<> {
 public:
  using Controller<>::Initialize;
  void Initialize(BonusCategory category, int levelNo);
};

}  // namespace tessarel
