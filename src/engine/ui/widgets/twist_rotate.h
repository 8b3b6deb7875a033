// Turning a node with two fingers (on a desktop, Shift + wheel).
#pragma once

#include "engine/input/fingers.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace tessarel::ui {

/// Turns its node on the screen as two or more fingers turn about their centre, while that centre is on the node's
/// rectangle (or anywhere, with `anywhere`). Counter-clockwise is positive, as on the screen, whichever way the node
/// itself is turned or mirrored.
class TwistRotate final : public Component {
 public:
  /// Templates may set anywhere and onTwisted.
  static void Describe(Type<TwistRotate>& type);

  bool anywhere = false;
  /// Raised with each frame's turn, in degrees.
  Event<float> twisted;
  Bindings onTwisted;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTwist(const FrameGesture& gesture);
};

}  // namespace tessarel::ui
