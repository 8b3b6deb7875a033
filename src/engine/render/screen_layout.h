// Where the logical screen and the phone strip sit in a window, and how window points map to logical points.
#pragma once

#include <glm/vec2.hpp>

namespace tessarel {

/// The logical screen: 1080 x 1920 points, origin at its centre, x to the right, y up.
inline constexpr float kScreenWidth = 1080.0f;
inline constexpr float kScreenHeight = 1920.0f;
/// The phone strip beside the screen, in the same points: as tall as the screen, a third as wide.
inline constexpr float kStripWidth = 360.0f;

/// A rectangle of whole pixels, measured from the top-left corner with y down.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(glm::vec2 point) const {
    const glm::vec2 low(x, y);
    const glm::vec2 high(x + width, y + height);
    return point.x >= low.x && point.y >= low.y && point.x < high.x && point.y < high.y;
  }
  bool operator==(const PixelRect&) const = default;
};

/// The letterboxed placement of the logical screen (and, beside it on the right, the strip) in a window. The screen
/// and strip together keep their aspect and are centred; the rest of the window is a border.
///
/// Two kinds of window coordinates appear: window points, which pointer events use, and drawable pixels, which GL
/// draws into. They differ on dense displays by `pixelRatio`. Both are measured from the top-left with y down.
struct ScreenLayout {
  glm::ivec2 windowSize{0, 0};    ///< In window points.
  glm::ivec2 drawableSize{0, 0};  ///< In drawable pixels.
  PixelRect screen;               ///< The logical screen, in drawable pixels.
  PixelRect strip;                ///< The phone strip, in drawable pixels; empty when there is none.
  float pixelsPerPoint = 1.0f;    ///< Drawable pixels per logical point.
  float pixelRatio = 1.0f;        ///< Drawable pixels per window point.

  /// Fits the screen (and the strip, when asked) into a window. Sizes below one pixel count as one.
  static ScreenLayout Fit(glm::ivec2 windowSize, glm::ivec2 drawableSize, bool withStrip);
  /// A window that is exactly the logical screen, one pixel a point: what pictures are taken of without a window.
  static ScreenLayout Exact() { return Fit({1080, 1920}, {1080, 1920}, false); }

  /// A window point to a logical screen point (centred, y up). Points outside the screen map outside its range.
  glm::vec2 WindowToLogical(glm::vec2 windowPoint) const;
  /// A logical screen point to a window point.
  glm::vec2 LogicalToWindow(glm::vec2 logicalPoint) const;
  /// A window point to a point of the strip, measured like the screen: centred, y up, kStripWidth x kScreenHeight.
  glm::vec2 WindowToStrip(glm::vec2 windowPoint) const;
  /// Whether a window point falls on the logical screen or on the strip.
  bool OnScreen(glm::vec2 windowPoint) const { return screen.Contains(windowPoint * pixelRatio); }
  bool OnStrip(glm::vec2 windowPoint) const { return strip.Contains(windowPoint * pixelRatio); }
};

}  // namespace tessarel
