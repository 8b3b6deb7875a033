// What the ad SDK draws over the game: its banner in the strip below the footer and its full-screen ads, which take
// all input until they close. It survives scene changes and draws above every screen.
#pragma once

#include <optional>

#include "core/singletons/singleton_behaviour.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

/// Follows the SDK's OnScreen() every frame; its close button is the viewer's.
class AdOverlay final : public Component {
 public:
  static void Describe(Type<AdOverlay>& type);

  /// Load-time hook after the first scene: the overlay on a root object kept across scene changes.
  static void Inject();

  Ref<Node> banner;
  Ref<ui::Label> bannerNetwork;
  Ref<Node> fullScreen;
  Ref<ui::Label> title;
  Ref<ui::Label> network;
  Ref<ui::Label> countdown;
  Ref<ui::Button> closeButton;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void CloseClicked();
  /// Game time stands still while a full-screen ad is up, as the game does behind an ad on a phone; real time (the
  /// ad's own countdown, the SDK's answers, the main-thread queue) runs on, and the app does not count as paused.
  void HoldGameTime(bool hold);

  std::optional<float> heldTimeScale_;
};

}  // namespace tessarel
