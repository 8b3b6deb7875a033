// The lucky wheel of a map level.
#pragma once

#include <cstdint>

#include "core/screens/controller.h"

namespace tessarel {

class LuckyWheelController : public Controller<> {
 public:
  /// The map level whose wheel this is.
  std::int32_t levelNo = 0;
};

}  // namespace tessarel
