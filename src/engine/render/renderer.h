// Draws draw lists through cameras with GL ES 3, and reads the pictures back.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/render/screen_layout.h"

namespace tessarel {

/// The drawing backend. One per GL context, used on the thread where that context is current.
///
/// A frame starts with BeginFrame, which says where the logical screen lies (the window's layout) and what the
/// frame is drawn into: the window's own framebuffer, or a render target standing in for it when there is no
/// window. Cameras then draw draw lists, in the order asked: targets first, when the screen shows them.
class Renderer {
 public:
  /// Needs a current GL ES 3 context; returns none and says why in `error` otherwise.
  static std::unique_ptr<Renderer> Create(std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Starts a frame and clears all of it, borders and strip included, to `border` (straight colour). `surface`,
  /// when given, stands in for the window (sized like `layout.drawableSize`); it is read only now.
  void BeginFrame(const ScreenLayout& layout, const RenderTarget* surface = nullptr,
                  glm::vec4 border = {0.0f, 0.0f, 0.0f, 1.0f});
  /// Draws the items of `list` that the camera films, where the camera says. Items are drawn by ascending order,
  /// equal orders as listed; with the camera's depth test, nearer surfaces also hide farther ones.
  void Draw(const DrawList& list, const Camera& camera);

  /// The logical screen's pixels as drawn so far this frame (rows from the top, premultiplied), at the frame's
  /// scale: 1080 x 1920 for ScreenLayout::Exact(). Empty when the frame's surface has been released.
  Image ReadScreen() const;
  /// A target's pixels, rows from the top of what was drawn. Empty for a released target.
  Image ReadTarget(const RenderTarget& target) const;

  /// Waits until the GPU has finished everything asked of it so far (for measurements).
  void Finish() const;

  const ScreenLayout& Layout() const;
  /// Items drawn by the last Draw call (masks counted), for tests and measurements.
  int LastDrawCount() const;

 private:
  struct State;
  explicit Renderer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace tessarel
