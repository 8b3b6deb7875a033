// The map's main screen, as the GUI state machine, the game manager and the map phases drive it.
#pragma once

#include <cstdint>

#include "core/screens/controller.h"
#include "engine/scene/event.h"

namespace tessarel {

/// The map itself: raises AfterNewLevelOpened when a level transition has ended (true when the destination level was
/// opened for the first time); the game manager continues its phase walk from it.
class MapController {
 public:
  static inline Event<bool> AfterNewLevelOpened;
};

/// The root screen of the map head state: the scrolling map and its hub buttons.
class MainScreenController final : public Controller<> {
 public:
  static void Describe(Type<MainScreenController>& type);
  void Initialize() override {}
  void AddHandlers() override {}

  /// True blocks every input of the map screen, false releases it; the phase walk holds it.
  void InputLock(bool locked) { inputLocked = locked; }
  /// Plays the move from a completed level to the next one; AfterNewLevelOpened follows. At or above the map's last
  /// level nothing moves and AfterNewLevelOpened(false) follows at once, so the walk goes on.
  void PassLevel(std::int32_t levelId, bool isSkipped);
  /// Sets the gift or lucky-wheel badge of a level's button when the map shows one.
  void RefreshButtonGift(std::int32_t levelId);
  void RefreshButtonLuckyWheel(std::int32_t levelId);
  /// Redraws every built map piece from the current profile.
  void UpdateMap();

  bool inputLocked = false;
};

}  // namespace tessarel
