// The game screen, as far as the GUI state machine drives it.
#pragma once

#include "core/screens/controller.h"

namespace tessarel {

/// The root screen of level play.
class GameScreenController final : public Controller<> {
 public:
  static void Describe(Type<GameScreenController>& type);
  void Initialize() override {}
  void AddHandlers() override {}
  /// True blocks every touch on the screen, false releases it.
  void InputLock(bool locked) { inputLocked = locked; }

  bool inputLocked = false;
};

}  // namespace tessarel
