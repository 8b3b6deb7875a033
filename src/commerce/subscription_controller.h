// The after-splash membership pages, as far as the start-up opens them and hears they are done.
#pragma once

#include "core/screens/controller.h"

namespace tessarel {

/// The membership pages shown after the splash. Reports the start-up process "Subscription" once it is done.
class SubscriptionController final : public Controller<> {
 public:
  static void Describe(Type<SubscriptionController>& type);
  static inline bool IsSubscriptionSequenceCompleted = false;
  /// Reports the start-up process "Subscription" as done.
  static void SetReady();
  void Initialize() override {}
  void AddHandlers() override {}
  void Open() override;
};

/// Whether the weekly membership is active.
bool IsSubscriptionActive();

}  // namespace tessarel
