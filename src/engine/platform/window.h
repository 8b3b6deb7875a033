// The game's desktop window: a portrait, resizable frame that shows the logical screen and the phone strip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/screen_layout.h"

namespace tessarel {

struct WindowOptions {
  std::string title = "Tessarel";
  /// Size in window points; zero picks a portrait size that fits the display.
  glm::ivec2 size{0, 0};
  /// Reserve the phone strip beside the screen.
  bool strip = true;
  /// Wait for the display's refresh on Present.
  bool vsync = true;
};

/// A window with a GL ES 3 context (current after Open) that letterboxes the 1080 x 1920 logical screen and, when
/// asked, the phone strip; it renders at the full drawable resolution, so it stays sharp on dense displays.
///
/// With SDL_VIDEODRIVER=offscreen it opens without a display (pictures and tests); otherwise a missing display is
/// an error, not a silent fall back to drawing nowhere. Events are read elsewhere; this only answers about itself.
class Window {
 public:
  /// Opens the window, or returns none and says why in one line in `error`.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Where the screen and the strip lie now; follows resizing and moves between displays.
  ScreenLayout Layout() const;
  /// Shows the frame drawn since the last call; with vsync it waits for the display's refresh.
  void Present();
  /// Hidden or minimised: nothing drawn would be seen, so the loop should rest rather than draw.
  bool IsHidden() const;
  /// While hidden, waits until something happens to the window or its events (at most `timeoutMs`), leaving the
  /// events queued. Returns at once when visible.
  void WaitWhileHidden(int timeoutMs) const;

  /// The window's id in window events.
  std::uint32_t Id() const;
  bool VsyncOn() const;
  bool HasStrip() const;

 private:
  struct Handles;
  explicit Window(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
};

}  // namespace tessarel
