/*
 * Gives the single box controller a three-argument Initialize that changes nothing.
 */
#include "meta/gifts/gift_box_panel_controller.h"

namespace tessarel {

void GiftBoxPanelController::Initialize(bool, std::int32_t, const Gift&) {}

}  // namespace tessarel
