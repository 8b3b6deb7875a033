// Taps on a node, or anywhere.
#pragma once

#include "engine/input/fingers.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace tessarel::ui {

/// Reports taps (a finger lifted soon after it touched, having hardly moved; see Fingers) that began on its node or
/// one of its descendants, as ordinary hit testing found them, so something there must catch touches and nothing
/// may cover it. With `anywhere`, every tap on the screen counts.
class TapGesture final : public Component {
 public:
  /// Templates may set anywhere and onTap.
  static void Describe(Type<TapGesture>& type);

  bool anywhere = false;
  Event<const Finger&> tapped;
  Bindings onTap;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFingerTap(const Finger& finger);
};

}  // namespace tessarel::ui
