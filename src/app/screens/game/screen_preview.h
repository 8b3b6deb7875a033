// Opens the screen on its node as the GUI state machine would, so that a screen can be looked at and played alone
// (`--template`): a template that uses the screen adds this component to its root.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

class ScreenPreview final : public Component {
 public:
  static void Describe(Type<ScreenPreview>& type);

  /// For the game screen: the level number it is prepared for, and a template (a content name or a .yaml file)
  /// placed under its level root.
  int level = 1;
  std::string levelTemplate;
  /// For the game screen: the hints and skips its footer counts (-1: what the player owns).
  int hints = -1;
  int skips = -1;
  /// For the free hint and skip popup: the reward offered (0 Zennet, 1 hint, 2 skip) and the bonus-chapter look.
  int reward = 1;
  bool special = false;
  /// For the level start panel: the next character's portrait.
  std::string portrait;
  /// For the timed offer popup: the offer shown (an OfferType value).
  int offer = 3;

 protected:
  void OnStart() override;
};

}  // namespace tessarel
