// The map's gifts and lucky wheels: what the level manager asks of them.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "meta/phase_helpers.h"

namespace tessarel {

class MapGiftsConfig final : public Object {
 public:
  static void Describe(Type<MapGiftsConfig>& type);
  bool CheckGift(int level) const;
  bool TryGetGift(int level, Gift& gift) const;
  bool CheckLuckyWheel(int level) const;
  void SetGiftClaimed(int level);
  void SetLuckyWheelClaimed(int level);
};

}  // namespace tessarel
