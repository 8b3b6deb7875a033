// The developer panel: windows of rows drawn over the game screen with an immediate-mode toolkit.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/input_event.h"

namespace tessarel {

struct Camera;
class Renderer;

/// Rows are described anew every frame, between BeginFrame and EndFrame: windows, then in each its texts, values,
/// toggles, number and text fields and buttons. A widget returns true in the frame in which the user changed or
/// pressed it. Draw then draws the frame's panel over whatever was drawn before, in logical screen points (y up) as
/// RenderSystem::ScreenCamera films them.
///
/// Input is fed as the game gets it; the panel takes at most one press or lift of the pointer (the first finger) per
/// frame, so that a quick tap is still seen. WantsPointer says whether the pointer is over the panel, so that the
/// host can keep such touches from the game. Nothing is written to disk.
///
/// Labels identify rows within a window: give each row of a window a different label.
class DebugPanel {
 public:
  DebugPanel();
  ~DebugPanel();
  DebugPanel(const DebugPanel&) = delete;
  DebugPanel& operator=(const DebugPanel&) = delete;

  void Feed(const InputEvent& event);

  void BeginFrame(float deltaSeconds);
  /// Starts a window; false when it is folded, and then its rows are skipped. Call EndWindow either way.
  bool BeginWindow(const std::string& title);
  /// The same, placed at first at `topLeft` (points from the screen's top left, y down) with `size`; later the user's
  /// moves and resizes hold.
  bool BeginWindow(const std::string& title, glm::vec2 topLeft, glm::vec2 size);
  void EndWindow();
  /// A header that folds what follows; returns whether it is open.
  bool Section(const std::string& label, bool openAtFirst = true);
  void Text(const std::string& label, const std::string& value);
  bool Button(const std::string& label);
  bool Toggle(const std::string& label, bool& value);
  bool EditInt(const std::string& label, int& value);
  bool EditFloat(const std::string& label, float& value);
  bool EditDouble(const std::string& label, double& value);
  bool EditText(const std::string& label, std::string& value);
  void EndFrame();

  /// Draws the panel of the last EndFrame; makes its textures and meshes under the renderer's current context.
  void Draw(Renderer& renderer, const Camera& camera);
  /// Frees the GPU objects; call while their context is still current.
  void ReleaseGpu();

  /// The pointer is over a window of the panel (as of the last frame).
  bool WantsPointer() const;
  /// A window of the panel was shown at this screen point in the last frame: a touch there is the panel's.
  bool Covers(glm::vec2 point) const;
  /// Where the row of that label was shown in the last frame, in screen points; none when it was not shown.
  std::optional<glm::vec2> Find(std::string_view label) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tessarel
