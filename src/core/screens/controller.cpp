/*
 * Supplies the default controller life cycle: creation runs Initialize before AddHandlers, and
 * opening or closing switches the node's active state.
 */
#include "core/screens/controller.h"

#include "core/logging/extensions.h"
#include "core/screens/brenholt.h"

namespace tessarel {

void Controller<>::Describe(Type<Controller>& type) {
  type.Operation("Open", &Controller::Open);
  type.Operation("Close", &Controller::Close);
  type.Operation("ResetController", &Controller::ResetController);
}

void Controller<>::OnCreate() {
  Initialize();
  AddHandlers();
}

void Controller<>::ResetController() { node().SetActive(false); }

void Controller<>::Open() { node().SetActive(true); }

void Controller<>::Close() {
  node().SetActive(false);
  // Comes last because unmounting hands this controller to the manager for disposal; without a
  // manager instance the node just stays inactive.
  if (SetToUnmountOnClose) UnmountSelf();
}

void Controller<>::UnmountSelf() { Extensions::Unmount(*this); }

namespace detail {

void ReportMissingView(const Component& controller) {
  Extensions::Error(controller, std::string(controller.TypeName()) + " has no view to drive.");
}

}  // namespace detail

}  // namespace tessarel
