#include "meta/main_screen.h"

namespace tessarel {

TESSAREL_REGISTER(MainScreenController);

void MainScreenController::Describe(Type<MainScreenController>& type) { type.Base<Controller<>>(); }
void MainScreenController::RefreshButtonGift(int) {}
void MainScreenController::RefreshButtonLuckyWheel(int) {}

}  // namespace tessarel
