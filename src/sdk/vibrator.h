// The device's vibrator, as the game's haptics ask for it.
#pragma once

#include <string>
#include <string_view>

namespace tessarel::sdk {

/// Plays haptics on the device. Requests are fire and forget: a device without a vibrator, or one told to fail or to
/// stay silent, simply feels nothing. Main thread only.
class VibratorDevice {
 public:
  virtual ~VibratorDevice() = default;
  virtual bool HasVibrator() const = 0;
  /// One haptic of a named strength ("Soft" ... "Heavy").
  virtual void Play(std::string_view strength) = 0;
};

/// The device in use: the local stand-in unless one was set.
VibratorDevice& Vibrator();
/// Replaces the device (tests); null goes back to the stand-in.
void SetVibrator(VibratorDevice* device);

}  // namespace tessarel::sdk
