#include "meta/main_screen.h"

namespace tessarel {

TESSAREL_REGISTER(MainScreenController);

void MainScreenController::Describe(Type<MainScreenController>& type) { type.Base<Controller<>>(); }

}  // namespace tessarel
