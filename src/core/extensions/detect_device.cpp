/*
 * Divides each pixel count by the dots per inch to get both sides in inches, then applies
 * Pythagoras.
 */
#include "core/extensions/detect_device.h"

#include <cmath>

namespace tessarel::DetectDevice {

float DeviceDiagonalSizeInInches(int widthPixels, int heightPixels, float dpi) {
  const float width = static_cast<float>(widthPixels) / dpi;
  const float height = static_cast<float>(heightPixels) / dpi;
  return std::sqrt(width * width + height * height);
}

}  // namespace tessarel::DetectDevice
