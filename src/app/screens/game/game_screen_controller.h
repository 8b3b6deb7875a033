// The game screen: what the level manager asks of it.
#pragma once

#include "core/screens/controller.h"

namespace tessarel {

/// The screen a level plays under.
class GameScreenController : public Controller<> {
 public:
  /// The node new level instances go under; null before the screen is built.
  Node* LevelRoot() const;
  /// Blocks (true) or releases every input of the screen and its level.
  void SetInputLock(bool locked);
  void PrepareForLevel(int levelNo);
  void PrepareForBonusLevel(int levelNo, bool isFirstLevel);
  void EnterLevelWhenReady();
};

}  // namespace tessarel
