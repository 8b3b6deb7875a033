/*
 * Opens the membership controller, then at once reports the start-up process "Subscription" as
 * done and hides the node, so that process does not wait for the player.
 */
#include "app/startup/game_initialize_manager.h"
#include "commerce/iap_manager.h"
#include "commerce/subscription_controller.h"

namespace tessarel {

TESSAREL_REGISTER(SubscriptionController);

void SubscriptionController::Describe(Type<SubscriptionController>& type) { type.Base<Controller<>>(); }

void SubscriptionController::SetReady() {
  // Without a manager the report is simply dropped.
  if (auto* start = GameInitializeManager::Instance())
    start->OnCustomProcessInitializationCompleted("Subscription", InitializationResult::Initialized, 0);
}

void SubscriptionController::Open() {
  Controller::Open();
  SetReady();
  node().SetActive(false);
}

bool IsSubscriptionActive() { return IapManager::IsSubscriptionActive(); }

}  // namespace tessarel
