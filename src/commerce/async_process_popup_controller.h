// The purchase progress popup of a selling screen, as far as the purchase integration drives it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

/// The blocking overlay while the store works, and the no-internet message box.
class AsyncProcessPopupController : public Component {
 public:
  static void Describe(Type<AsyncProcessPopupController>& type);
  /// Opens (with its 7 s time-out) or closes the overlay.
  void SetLoadingAnimationActive(bool isActive);
  /// Opens or closes the no-internet message box.
  void SetConnectionErrorActive(bool isActive);
  /// Shows the overlay for 1 s, then hides it.
  void DisplayLoadingBarAndClose();
};

}  // namespace tessarel
