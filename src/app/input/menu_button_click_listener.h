// A tap on a collider that stands for one of the game's own buttons inside a level.
#pragma once

#include <glm/vec3.hpp>

#include <optional>

#include "engine/motion/scene/transition.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Watches the primary finger every frame. A press counts when a 2-D collider lies under it whose node carries a
/// menu-button listener (any such listener, not only this one); a lift less than 15 points from the press (in the
/// screen's plane) then starts `clickTranstions`. So a tap on any listener's collider plays the transitions of every
/// listener present.
class MenuButtonClickListener final : public Component {
 public:
  static void Describe(Type<MenuButtonClickListener>& type);

  void SetClickTransitions(Transition* chain) { clickTranstions = chain; }
  /// Starts the click transitions now.
  void Click();

  Ref<Transition> clickTranstions;
  /// Where the counted press was made.
  glm::vec3 touchPos{0};
  bool isOverUI = false;

  static constexpr float kTapSlop = 15;

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  bool IsOverMenuButton(glm::vec2 point) const;
  std::optional<int> primary_;
};

}  // namespace tessarel
