// Growing and shrinking a node with two fingers (on a desktop, the wheel).
#pragma once

#include "engine/input/fingers.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace tessarel::ui {

/// Scales its node in x and y by how far two or more fingers spread or close, while their centre is on the node's
/// rectangle (or anywhere, with `anywhere`). The scale stays within `minScale` and `maxScale`; z is left alone. The
/// desktop's wheel pinches with two fingers around the pointer, so pointing at the node and turning the wheel works.
class PinchScale final : public Component {
 public:
  /// Templates may set minScale, maxScale, anywhere and onScaled.
  static void Describe(Type<PinchScale>& type);

  float minScale = 0.5f;
  float maxScale = 3;
  bool anywhere = false;
  /// Raised with the node's new x scale whenever a pinch changes it.
  Event<float> scaled;
  Bindings onScaled;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPinch(const FrameGesture& gesture);
};

}  // namespace tessarel::ui
