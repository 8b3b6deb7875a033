// The main screen: what the level manager asks of it.
#pragma once

#include "core/screens/controller.h"

namespace tessarel {

class MainScreenController : public Controller<> {
 public:
  void RefreshButtonGift(int level);
  void RefreshButtonLuckyWheel(int level);
};

}  // namespace tessarel
