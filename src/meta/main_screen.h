// The main screen, as far as the GUI state machine and the map-phase sequencer drive it.
#pragma once

#include "core/screens/controller.h"

namespace tessarel {

/// The root screen of the map.
class MainScreenController final : public Controller<> {
 public:
  static void Describe(Type<MainScreenController>& type);
  void Initialize() override {}
  void AddHandlers() override {}
  /// True blocks every input of the map screen, false releases it.
  void InputLock(bool locked) { inputLocked = locked; }
  /// Sets the gift and lucky-wheel badges of a level's button, when the map shows it.
  void RefreshButtonGift(int level);
  void RefreshButtonLuckyWheel(int level);

  bool inputLocked = false;
};

}  // namespace tessarel
