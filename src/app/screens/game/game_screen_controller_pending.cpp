/*
 * Gives the game screen's calls bodies that do nothing; the level root is null, so callers must
 * check it.
 */
#include "app/screens/game/game_screen_controller.h"

namespace tessarel {

Node* GameScreenController::LevelRoot() const { return nullptr; }
void GameScreenController::SetInputLock(bool) {}
void GameScreenController::PrepareForLevel(int) {}
void GameScreenController::PrepareForBonusLevel(int, bool) {}
void GameScreenController::EnterLevelWhenReady() {}

}  // namespace tessarel
