/*
 * Gives the level manager's win, failure, play and start-panel calls bodies that write one info
 * line each and change no level state; the two unlock checks on return have empty bodies.
 */
#include "app/levels/level_manager.h"

#include "core/logging/logger.h"

namespace tessarel {

namespace {
Logger& Log() { return Logging::GetLogger("LevelManager"); }
}  // namespace

void LevelManager::WinLevel(float delay) { Log().Info("Level won after {0} s", delay); }
void LevelManager::FailLevel() { Log().Info("Level failed"); }
void LevelManager::PlayLevel(int levelNo) { Log().Info("Play level {0}", levelNo); }
void LevelManager::OpenLevelStartPanel(int levelNo) { Log().Info("Start panel of level {0}", levelNo); }
void LevelManager::CheckGiftToUnlockOnReturn(int) {}
void LevelManager::CheckLuckyWheelToUnlockOnReturn(int) {}

}  // namespace tessarel
