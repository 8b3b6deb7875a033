/*
 * Passes the strip's operations to a DeviceMotion and shows that device's state. The turn, face
 * and shake methods only forward; OnUpdate() reads the live attitude and acceleration, so the
 * picture and the label follow the device itself and not the last request. OnStart() fills in the
 * help text. Without a device, the operations and the updates do nothing.
 */
#include "engine/platform/phone_strip.h"

#include <fmt/format.h>

#include "engine/input/desktop_touch.h"
#include "engine/input/device_motion.h"
#include "engine/scene/fields.h"
#include "engine/ui/label.h"

namespace tessarel {

// device_ is not among the described fields: it stays null until SetDevice() is called.
void PhoneStrip::Describe(Type<PhoneStrip>& type) {
  type.Field("phone", &PhoneStrip::phone_);
  type.Field("orientation", &PhoneStrip::orientation_);
  type.Field("gestures", &PhoneStrip::gestures_);
  type.Operation("TurnLeft", &PhoneStrip::TurnLeft);
  type.Operation("TurnRight", &PhoneStrip::TurnRight);
  type.Operation("FaceUp", &PhoneStrip::FaceUp);
  type.Operation("FaceDown", &PhoneStrip::FaceDown);
  type.Operation("Shake", &PhoneStrip::Shake);
}
TESSAREL_REGISTER(PhoneStrip);

void PhoneStrip::TurnLeft() {
  if (device_) device_->TurnLeft();
}
void PhoneStrip::TurnRight() {
  if (device_) device_->TurnRight();
}
void PhoneStrip::FaceUp() {
  if (device_) device_->FaceUp();
}
void PhoneStrip::FaceDown() {
  if (device_) device_->FaceDown();
}
void PhoneStrip::Shake() {
  if (device_) device_->Shake();
}

namespace {

const char* OrientationName(DeviceOrientation orientation) {
  switch (orientation) {
    case DeviceOrientation::Portrait:
      return "Upright";
    case DeviceOrientation::PortraitUpsideDown:
      return "Upside down";
    case DeviceOrientation::LandscapeLeft:
      return "Turned left";
    case DeviceOrientation::LandscapeRight:
      return "Turned right";
    case DeviceOrientation::FaceUp:
      return "Face up";
    case DeviceOrientation::FaceDown:
      return "Face down";
    default:
      return "Moving";
  }
}

}  // namespace

void PhoneStrip::OnStart() {
  if (!gestures_) return;
  std::string help;
  // Each gesture ends with its own line break, so the Esc line starts on a fresh row.
  for (const auto line : DesktopGestureHelp()) help += fmt::format("{}\n", line);
  help += "Esc: back";
  gestures_->SetText(help);
}

void PhoneStrip::OnUpdate() {
  if (!device_) return;
  // The picture turns as the phone does, so a tilt the player asked for is seen at once.
  // It shows the phone itself, also while something holds what the game reads.
  if (phone_) phone_->SetLocalRotation(device_->liveAttitude());
  if (orientation_) {
    const glm::vec3 a = device_->liveAcceleration();
    // Strength is tested before direction: at or above the threshold the label reads "Shaking",
    // whichever way up the phone is.
    const char* name =
        glm::length(a) >= DeviceMotion::kShakeThreshold ? "Shaking" : OrientationName(OrientationFromAcceleration(a));
    orientation_->SetText(name);
  }
}

}  // namespace tessarel
