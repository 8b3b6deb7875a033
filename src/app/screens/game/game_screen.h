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
  /// The node level instances go under; null before the screen is built.
  Node* LevelRoot() const;
  void PrepareForLevel(int levelNo);
  void PrepareForBonusLevel(int levelNo, bool isFirstLevel);
  void EnterLevelWhenReady();

  bool inputLocked = false;
};

}  // namespace tessarel
