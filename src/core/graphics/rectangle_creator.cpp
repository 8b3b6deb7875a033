/*
 * Paints a rounded rectangle pixel by pixel and can turn it into a texture. Once the sizes are
 * checked, each pixel gets a gradient colour, and its distance from a reference point then decides
 * whether that colour stays, is darkened, or gives way to the border or to transparency. Painting
 * uses straight alpha with rows counted from the bottom; the conversion to an image flips the rows
 * and premultiplies.
 */
#include "core/graphics/rectangle_creator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/texture.h"

namespace tessarel {

Image Picture32::ToImage() const {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(pixels.size() * 4);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = image.Row(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const Color32 c = At(x, y);
      const auto premultiply = [&](std::uint8_t channel) {
        // Adding 127 rounds to the nearest value: channel 200 at alpha 128 gives 25727 / 255 =
        // 100.
        return static_cast<std::uint8_t>((channel * c.a + 127) / 255);
      };
      row[x * 4 + 0] = premultiply(c.r);
      row[x * 4 + 1] = premultiply(c.g);
      row[x * 4 + 2] = premultiply(c.b);
      row[x * 4 + 3] = c.a;
    }
  }
  return image;
}

namespace RectangleCreator {
namespace {

constexpr Color32 kTransparent{0, 0, 0, 0};
constexpr Color32 kOpaqueBlack{0, 0, 0, 255};

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

void Validate(int width, int height, int borderThickness, int borderRadius, int borderShadow,
              std::span<const Color32> backgroundColors, std::span<const Color32> borderColors) {
  if (backgroundColors.empty()) {
    throw std::invalid_argument("Must define at least one background color (up to four).");
  }
  if (borderColors.empty()) throw std::invalid_argument("Must define at least one border color (up to three).");
  if (borderRadius <= 0) throw std::invalid_argument("Must define a border radius (rounds off edges).");
  if (borderThickness <= 0) throw std::invalid_argument("Must define border thikness.");
  // Summed in 64 bits, as two large ints could overflow. Passing the next test means both sides
  // are at least 4 pixels, so Background does not divide by zero, and that the sum fits the int
  // ColorBorder uses.
  const std::int64_t inset = std::int64_t{borderThickness} + borderRadius;
  if (height / 2 < inset || width / 2 < inset) {
    throw std::invalid_argument("Border will be too thick and/or rounded to fit on the texture.");
  }
  if (borderShadow > borderRadius) {
    throw std::invalid_argument(
        "Border shadow must be lesser in magnitude than the border radius (suggeted: shadow <= 0.25 * radius).");
  }
}

// With three or four colours, one vertical blend shades the left edge and another the right edge,
// and fx mixes the two. In a picture 101 wide and 201 high, y = 100 gives gy = 1 and fy = 0.5, so
// the left edge reaches its second colour halfway up.
Color32 Background(int x, int y, int width, int height, std::span<const Color32> colors) {
  const float fx = Clamp01(static_cast<float>(x) / static_cast<float>(width - 1));
  const float fy = Clamp01(static_cast<float>(y) / static_cast<float>(height - 1));
  // The first pair's fraction runs over the width, not the height; pictures made so far rely on that look.
  const float gy = Clamp01(static_cast<float>(y) / static_cast<float>(width - 1));
  switch (colors.size()) {
    case 2:
      return Blend(colors[0], colors[1], fx);
    case 3:
      return Blend(Blend(colors[0], colors[1], gy), Blend(colors[1], colors[2], fy), fx);
    case 4:
      return Blend(Blend(colors[0], colors[1], gy), Blend(colors[2], colors[3], fy), fx);
    default:
      return colors[0];
  }
}

// The point a border pixel's distance is measured from: a corner's centre, or the nearest point on the inner edge.
// (0, 0) means the pixel is on the inner rectangle's upper edges, which keep the background.
struct Centre {
  float x = 0;
  float y = 0;
};

// `a` is the border thickness plus the radius. With `a` = 14 in a 100 x 60 picture, (5, 3) is
// measured from the corner centre (14, 14), but (5, 30) from (14, 30), straight across to the
// inner edge. Real centres have coordinates of at least `a`, so none is mistaken for the (0, 0)
// marker.
Centre CentreOf(int x, int y, int width, int height, int a) {
  const float cornerY = y < a ? static_cast<float>(a) : static_cast<float>(height - a);
  const bool inRowBand = y < a || y > height - a;
  if (x < a || x > width - a) {
    return {static_cast<float>(x < a ? a : width - a), inRowBand ? cornerY : static_cast<float>(y)};
  }
  if (!inRowBand) return {};
  return {static_cast<float>(x), cornerY};
}

Color32 BorderColour(float dist, int borderThickness, int borderRadius, std::span<const Color32> borderColors) {
  if (borderColors.empty()) throw std::invalid_argument("Must define at least one border color (up to three).");
  if (borderColors.size() < 3) return borderColors[0];
  const float half = static_cast<float>(borderThickness) * 0.5f;
  const float intoBorder = dist - static_cast<float>(borderRadius);
  const int wholeHalf = borderThickness / 2;  // the inner colour's band ends on a whole pixel
  if (intoBorder < static_cast<float>(wholeHalf)) {
    return Blend(borderColors[2], borderColors[1], Clamp01(intoBorder / half));
  }
  return Blend(borderColors[1], borderColors[0], Clamp01((intoBorder - half) / half));
}

}  // namespace

Picture32 PaintRoundedRectangle(int width, int height, int borderThickness, int borderRadius, int borderShadow,
                                std::span<const Color32> backgroundColors, std::span<const Color32> borderColors,
                                float initialShadowIntensity, float finalShadowIntensity) {
  Validate(width, height, borderThickness, borderRadius, borderShadow, backgroundColors, borderColors);
  // The cast comes first so that the product is computed in std::size_t, not int.
  Picture32 picture{width, height, std::vector<Color32>(static_cast<std::size_t>(width) * height)};
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const Color32 background = Background(x, y, width, height, backgroundColors);
      picture.pixels[static_cast<std::size_t>(y) * width + x] =
          ColorBorder(x, y, width, height, borderThickness, borderRadius, borderShadow, background,
                      initialShadowIntensity, finalShadowIntensity, borderColors);
    }
  }
  return picture;
}

Texture CreateRoundedRectangleTexture(int width, int height, int borderThickness, int borderRadius, int borderShadow,
                                      std::span<const Color32> backgroundColors, std::span<const Color32> borderColors,
                                      float initialShadowIntensity, float finalShadowIntensity) {
  const Picture32 picture =
      PaintRoundedRectangle(width, height, borderThickness, borderRadius, borderShadow, backgroundColors, borderColors,
                            initialShadowIntensity, finalShadowIntensity);
  return Texture(picture.ToImage(), false);
}

Color32 ColorBorder(int x, int y, int width, int height, int borderThickness, int borderRadius, int borderShadow,
                    Color32 initialColor, float initialShadowIntensity, float finalShadowIntensity,
                    std::span<const Color32> borderColors) {
  const int a = borderThickness + borderRadius;
  if (x >= a && x < width - a && y >= a && y < height - a) return initialColor;

  const Centre c = CentreOf(x, y, width, height, a);
  if (c.x == 0.0f && c.y == 0.0f) return initialColor;

  const float dist = std::hypot(static_cast<float>(x) - c.x, static_cast<float>(y) - c.y);
  const auto outline = static_cast<float>(std::int64_t{a} + 1);
  const auto borderStart = static_cast<float>(std::int64_t{borderRadius} + 1);
  const auto shadowStart = static_cast<float>(std::int64_t{borderRadius} - borderShadow + 1);
  // Tested from the outside in, so each branch needs only its inner limit. With radius 10,
  // thickness 4 and shadow 3, the limits are 15, 11 and 8.
  if (dist > outline) return kTransparent;
  if (dist > borderStart) return BorderColour(dist, borderThickness, borderRadius, borderColors);
  if (dist > shadowStart) {
    // Depth grows toward the border, where the initial intensity applies; at distance 9 in that
    // example it is (9 - 7) / 3 = 0.67. A shadow of 0 leaves no distance for this branch, so it
    // does not divide by zero.
    const float depth = (dist - (shadowStart - 1.0f)) / static_cast<float>(borderShadow);
    return DarkenColor(initialColor, (initialShadowIntensity - finalShadowIntensity) * depth + finalShadowIntensity);
  }
  return initialColor;
}

// Alpha moves toward 255 as well: alpha 100 at intensity 0.5 becomes 177.
Color32 DarkenColor(Color32 colour, float shadowIntensity) { return Blend(colour, kOpaqueBlack, shadowIntensity); }

}  // namespace RectangleCreator

}  // namespace tessarel
