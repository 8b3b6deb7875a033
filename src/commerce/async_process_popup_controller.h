// The purchase progress popups that every selling screen carries: the blocking overlay while the store works and the
// no-connection box.
#pragma once

#include <functional>

#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/routine.h"

namespace tessarel {

class InternetConnectivityErrorMessageBoxController;

/// The overlay's look; it has no handlers of its own.
class LoadingIAPView final : public EmptyView<> {
 public:
  static void Describe(Type<LoadingIAPView>& type);

 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

/// The purchase-in-progress overlay. It hides itself after a time-out: opening runs `timeoutCallback` once `delay`
/// seconds have passed while it is still shown; opening again restarts the wait, closing stops it.
class LoadingIAPController final : public Controller<LoadingIAPView> {
 public:
  static void Describe(Type<LoadingIAPController>& type);

  void Open(std::function<void()> timeoutCallback, float delay);
  void Close() override;
  void AddHandlers() override {}
  bool IsShown() const;

 private:
  using Controller::Open;
  Routine TimeOut(float delay);

  std::function<void()> OnTimeout;
  RoutineHandle handle;
};

/// The popups a selling screen hands to the purchase integration.
class AsyncProcessPopupController final : public Component {
 public:
  static void Describe(Type<AsyncProcessPopupController>& type);
  static constexpr float PurchaseTimeout = 7;

  /// True shows the overlay for at most 7 s; false hides it.
  void SetLoadingAnimationActive(bool isActive);
  void SetConnectionErrorActive(bool isActive);
  /// Shows the overlay for 1 s: the store refused the request.
  void DisplayLoadingBarAndClose();
  void OnPurchaseTimeout() { SetLoadingAnimationActive(false); }

  Ref<LoadingIAPController> loadingIap;
  Ref<InternetConnectivityErrorMessageBoxController> connectionError;

 private:
  Routine ShowBriefly();
  RoutineHandle brief_;
};

}  // namespace tessarel
