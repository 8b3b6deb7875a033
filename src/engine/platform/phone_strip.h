// The strip beside the screen on the desktop: it shows the phone's attitude, moves the phone as a player would turn,
// tilt or shake it, and lists the mouse gestures that stand in for fingers.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace tessarel {

class DeviceMotion;

namespace ui {
class Label;
}

class PhoneStrip : public Component {
 public:
  static void Describe(Type<PhoneStrip>& type);

  /// The phone whose attitude is shown and moved; the host sets it to the game scene's device.
  void SetDevice(DeviceMotion* device) { device_ = device; }

  void TurnLeft();
  void TurnRight();
  void FaceUp();
  void FaceDown();
  void Shake();

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<Node> phone_;
  Ref<ui::Label> orientation_;
  Ref<ui::Label> gestures_;
  DeviceMotion* device_ = nullptr;
};

}  // namespace tessarel
