// The device's screen size in inches.
#pragma once

namespace tessarel::DetectDevice {

/// The diagonal of a screen of `widthPixels` x `heightPixels` at `dpi` dots per inch: 1080 x 2340 at 440 gives 5.86.
float DeviceDiagonalSizeInInches(int widthPixels, int heightPixels, float dpi);

}  // namespace tessarel::DetectDevice
