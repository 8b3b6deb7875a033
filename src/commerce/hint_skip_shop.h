// The hint and skip shop popup.
#pragma once

#include <functional>

#include "core/screens/controller.h"

namespace tessarel {

class HintSkipShopController : public Controller<> {
 public:
  /// Shows the free-hint (or free-skip) caption and keeps the callback, called with true after a video watched here.
  void Initialize(bool isHint, std::function<void(bool)> rewardedCallback);
  using Controller<>::Initialize;
};

}  // namespace tessarel
