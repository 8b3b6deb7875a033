// The map's gifts and lucky wheels: what the level manager asks of them.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/object.h"

namespace tessarel {

/// A gift waiting on a map level.
struct Gift {
  int Amount = 0;
  int GiftType = 0;
};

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
