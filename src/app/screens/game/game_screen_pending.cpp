#include "app/screens/game/game_screen.h"

namespace tessarel {

TESSAREL_REGISTER(GameScreenController);

void GameScreenController::Describe(Type<GameScreenController>& type) { type.Base<Controller<>>(); }

}  // namespace tessarel
