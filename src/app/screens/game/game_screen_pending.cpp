/*
 * Registers the game screen's controller type and gives its calls empty bodies; with a null level
 * root, a caller has no node to place a level under.
 */
#include "app/screens/game/game_screen.h"

namespace tessarel {

TESSAREL_REGISTER(GameScreenController);

void GameScreenController::Describe(Type<GameScreenController>& type) { type.Base<Controller<>>(); }
Node* GameScreenController::LevelRoot() const { return nullptr; }
void GameScreenController::PrepareForLevel(int) {}
void GameScreenController::PrepareForBonusLevel(int, bool) {}
void GameScreenController::EnterLevelWhenReady() {}

}  // namespace tessarel
