// The success, fail and skip overlay: what the level manager asks of it.
#pragma once

#include <functional>

#include "core/screens/controller.h"

namespace tessarel {

class SuccessFailController : public Controller<> {
 public:
  using Action = std::function<void()>;
  void SetWin(Action callback);
  void SetSkip(Action callback);
  void SetFail(Action callback, bool blockInput);
};

}  // namespace tessarel
