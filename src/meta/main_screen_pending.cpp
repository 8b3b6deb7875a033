/*
 * Supplies a main screen that does no map work: badge and map refreshes are empty, and PassLevel
 * raises AfterNewLevelOpened(false) at once for its listeners.
 */
#include "meta/main_screen.h"

namespace tessarel {

TESSAREL_REGISTER(MainScreenController);

void MainScreenController::Describe(Type<MainScreenController>& type) { type.Base<Controller<>>(); }
void MainScreenController::PassLevel(std::int32_t, bool) { MapController::AfterNewLevelOpened.Raise(false); }
void MainScreenController::RefreshButtonGift(std::int32_t) {}
void MainScreenController::RefreshButtonLuckyWheel(std::int32_t) {}
void MainScreenController::UpdateMap() {}

}  // namespace tessarel
