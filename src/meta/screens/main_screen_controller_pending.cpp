/*
 * Defines both button refreshes as no-ops that accept any level and change nothing.
 */
#include "meta/screens/main_screen_controller.h"

namespace tessarel {

void MainScreenController::RefreshButtonGift(int) {}
void MainScreenController::RefreshButtonLuckyWheel(int) {}

}  // namespace tessarel
