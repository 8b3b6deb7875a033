/*
 * Gives the level start panel an Initialize that ignores its arguments.
 */
#include "app/screens/game/level_start_panel_controller.h"

namespace tessarel {

void LevelStartPanelController::Initialize(const ui::PictureSource&, int) {}

}  // namespace tessarel
