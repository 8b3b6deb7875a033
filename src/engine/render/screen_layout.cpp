/*
 * Letterboxes the logical screen, with the strip on its right when asked, into a window and
 * converts points between the two. Fit settles the scale and the whole-pixel rectangles once. The
 * mapping methods then work from those stored rectangles, passing from window points through
 * drawable pixels to centred, y-up points, or back.
 */
#include "engine/render/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace tessarel {
namespace {

// Maps a drawable pixel inside `rect` to a point of a centred, y-up area of `size` points.
glm::vec2 PixelToArea(glm::vec2 pixel, const PixelRect& rect, glm::vec2 size) {
  // An empty rectangle, such as the strip of a layout without one, divides by 1 here instead of by
  // zero.
  const float u = (pixel.x - static_cast<float>(rect.x)) / static_cast<float>(std::max(rect.width, 1));
  const float v = (pixel.y - static_cast<float>(rect.y)) / static_cast<float>(std::max(rect.height, 1));
  // v grows downwards while logical y grows upwards, hence the swapped subtraction: the top edge
  // (v = 0) gives +size.y / 2.
  return {(u - 0.5f) * size.x, (0.5f - v) * size.y};
}

}  // namespace

ScreenLayout ScreenLayout::Fit(glm::ivec2 windowSize, glm::ivec2 drawableSize, bool withStrip) {
  ScreenLayout layout;
  layout.windowSize = glm::max(windowSize, glm::ivec2(1));
  layout.drawableSize = glm::max(drawableSize, glm::ivec2(1));
  layout.pixelRatio = static_cast<float>(layout.drawableSize.y) / static_cast<float>(layout.windowSize.y);

  const float strip_points = withStrip ? kStripWidth : 0.0f;
  const glm::vec2 drawable(layout.drawableSize);
  // The tighter axis decides. A 1920 x 1080 drawable without the strip gives min(1.78, 0.5625) =
  // 0.5625, so the screen is 608 x 1080 pixels with left = 656 and top = 0.
  const float scale = std::min(drawable.x / (kScreenWidth + strip_points), drawable.y / kScreenHeight);
  layout.pixelsPerPoint = scale;

  // Whole pixels, so that what is drawn and what pointer mapping assumes are the same rectangle.
  const int screen_width = std::max(1, static_cast<int>(std::lround(kScreenWidth * scale)));
  const int screen_height = std::max(1, static_cast<int>(std::lround(kScreenHeight * scale)));
  const int strip_width = withStrip ? static_cast<int>(std::lround(kStripWidth * scale)) : 0;
  const int left = (layout.drawableSize.x - screen_width - strip_width) / 2;
  const int top = (layout.drawableSize.y - screen_height) / 2;
  layout.screen = {left, top, screen_width, screen_height};
  if (withStrip) layout.strip = {left + screen_width, top, strip_width, screen_height};
  return layout;
}

glm::vec2 ScreenLayout::WindowToLogical(glm::vec2 windowPoint) const {
  return PixelToArea(windowPoint * pixelRatio, screen, {kScreenWidth, kScreenHeight});
}

glm::vec2 ScreenLayout::LogicalToWindow(glm::vec2 logicalPoint) const {
  const float u = logicalPoint.x / kScreenWidth + 0.5f;
  const float v = 0.5f - logicalPoint.y / kScreenHeight;
  const glm::vec2 pixel = glm::vec2(screen.x, screen.y) + glm::vec2(u, v) * glm::vec2(screen.width, screen.height);
  // Undoes the multiplication by pixelRatio that WindowToLogical starts with.
  return pixel / pixelRatio;
}

glm::vec2 ScreenLayout::WindowToStrip(glm::vec2 windowPoint) const {
  return PixelToArea(windowPoint * pixelRatio, strip, {kStripWidth, kScreenHeight});
}

}  // namespace tessarel
