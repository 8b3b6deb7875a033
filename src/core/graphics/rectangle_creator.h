// Rounded rectangles painted by code: a gradient background, a border of up to three colours and an inner shadow.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/graphics/color32.h"
#include "engine/render/image.h"

namespace tessarel {

class Texture;

/// A painted picture: pixel (x, y) is at index x + width x y, with y counted up from the bottom row.
struct Picture32 {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;

  Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  /// The picture as the engine's images hold it: rows from the top, alpha premultiplied.
  Image ToImage() const;
};

namespace RectangleCreator {

/// Paints a `width` x `height` rounded rectangle.
///
/// The background is `backgroundColors[0]` alone, or with two colours a left-to-right gradient, with three or four a
/// blend of a left and a right gradient (see the source). Each pixel then takes its colour from ColorBorder.
///
/// Throws std::invalid_argument, before anything is allocated, with the first failed rule's message, in this order:
/// no background colour; no border colour; `borderRadius` <= 0; `borderThickness` <= 0; half the height or width
/// (rounded down) below `borderThickness` + `borderRadius`; `borderShadow` > `borderRadius`.
Picture32 PaintRoundedRectangle(int width, int height, int borderThickness, int borderRadius, int borderShadow,
                                std::span<const Color32> backgroundColors, std::span<const Color32> borderColors,
                                float initialShadowIntensity, float finalShadowIntensity);

/// PaintRoundedRectangle uploaded as a new texture without mipmaps. Throws as PaintRoundedRectangle does, before
/// touching the GPU. Needs the GL context current.
Texture CreateRoundedRectangleTexture(int width, int height, int borderThickness, int borderRadius, int borderShadow,
                                      std::span<const Color32> backgroundColors, std::span<const Color32> borderColors,
                                      float initialShadowIntensity, float finalShadowIntensity);

/// The final colour of pixel (x, y) over the background colour `initialColor`: the background inside the inner
/// rectangle; outside it, by the distance from the nearest corner centre (or edge), fully transparent beyond the
/// rounded outline, the border (one colour, or with three colours running from colour 2 on its inner edge through 1 to
/// 0 on its outer edge), the inner shadow just inside the border, or the background.
Color32 ColorBorder(int x, int y, int width, int height, int borderThickness, int borderRadius, int borderShadow,
                    Color32 initialColor, float initialShadowIntensity, float finalShadowIntensity,
                    std::span<const Color32> borderColors);

/// `colour` blended toward opaque black by `shadowIntensity` (clamped to 0..1).
Color32 DarkenColor(Color32 colour, float shadowIntensity);

}  // namespace RectangleCreator

}  // namespace tessarel
