// The character's info card, opened when a character is earned or its button is tapped.
#pragma once

#include <string>

#include "core/screens/controller.h"
#include "engine/ui/image.h"

namespace tessarel {

class ProdigyInfoController : public Controller<> {
 public:
  /// Shows the character's picture and card; the first-time texts when it was just earned.
  void SetProdigy(bool isFirstTime, const ui::PictureSource& characterIcon, const std::string& infoKey);
};

}  // namespace tessarel
