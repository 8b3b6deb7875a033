/*
 * Gives SetProdigy an empty body, so calling it changes nothing.
 */
#include "meta/map/prodigy_info_controller.h"

namespace tessarel {

void ProdigyInfoController::SetProdigy(bool, const ui::PictureSource&, const std::string&) {}

}  // namespace tessarel
