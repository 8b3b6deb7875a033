// The testers' debug panel over the game screen: a small opener at the screen's left edge, and behind it the debug
// options and every started module's page.
#pragma once

#include <functional>
#include <optional>
#include <set>

#include "engine/debug/debug_panel.h"
#include "engine/input/input_event.h"
#include "engine/scene/scene.h"

namespace tessarel {

class Host;
class Renderer;

/// Lives in the game scene, so the panel's textures go while the host's GL context is still current. The panel is
/// described each frame after the game's updates; touches that land on it are kept from the game.
class DebugPanelSystem final : public SceneSystem {
 public:
  explicit DebugPanelSystem(Scene& scene);
  ~DebugPanelSystem() override;

  /// Whether the panel may be shown (a debug start or a test device); asked every frame.
  std::function<bool()> allowed;

  void LateUpdate() override;
  void Draw(Renderer& renderer);

  bool IsOpen() const { return open_; }
  void SetOpen(bool open) { open_ = open; }
  /// The panel, made when it is first wanted: most runs never show it, and making it builds the toolkit's font.
  DebugPanel& panel();

  /// Puts the panel over `host`'s screen: offered when the host was started with the debug flag or the device is a
  /// test device.
  static void Install(Host& host);

 private:
  bool Intercept(const InputEvent& event);
  void Describe();

  Scene& scene_;
  std::optional<DebugPanel> panel_;
  bool open_ = false;
  bool shown_ = false;
  std::set<int> heldFingers_;
};

}  // namespace tessarel
