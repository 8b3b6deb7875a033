// The level start panel: what the level manager asks of it.
#pragma once

#include "core/screens/controller.h"
#include "engine/ui/image.h"

namespace tessarel {

class LevelStartPanelController : public Controller<> {
 public:
  using Controller<>::Initialize;
  /// Shows the level's number and the picture of the character it leads to.
  void Initialize(const ui::PictureSource& characterSprite, int levelNo);
};

}  // namespace tessarel
