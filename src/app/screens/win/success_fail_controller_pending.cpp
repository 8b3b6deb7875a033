/*
 * Runs the given callback at once, if there is one, with no panel, sound, lock or delay.
 */
#include "app/screens/win/success_fail_controller.h"

namespace tessarel {

void SuccessFailController::SetWin(Action callback) {
  if (callback) callback();
}
void SuccessFailController::SetSkip(Action callback) {
  if (callback) callback();
}
void SuccessFailController::SetFail(Action callback, bool) {
  if (callback) callback();
}

}  // namespace tessarel
