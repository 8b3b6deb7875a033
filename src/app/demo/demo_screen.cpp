/*
 * Drives a hand-placed test screen and a small level-dropping component. The controller opens
 * itself one frame after its start, unless something else has opened it by then. Its buttons pass
 * requests to the ads manager, and a finished rewarded video comes back through a callback that
 * adds to the profile's inventory and rewrites the counters. The managers are looked up at the
 * moment of use, and a missing one turns the action into nothing.
 */
#include "app/demo/demo_screen.h"

#include <fmt/format.h>

#include "ads/ads_manager.h"
#include "app/gui/ui_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "profile/profile_manager.h"

namespace tessarel {

TESSAREL_REGISTER(DemoView);
TESSAREL_REGISTER(DemoController);
TESSAREL_REGISTER(DemoGameScreenController);

void DemoView::Describe(Type<DemoView>& type) { type.Base<AnimatedView<>>(); }

void DemoController::Describe(Type<DemoController>& type) {
  type.Base<Controller<DemoView>>();
  type.Field("exit", &DemoController::exit);
  type.Field("coinText", &DemoController::coinText);
  type.Field("hintText", &DemoController::hintText);
  type.Field("skipText", &DemoController::skipText);
  type.Field("luckyWheelText", &DemoController::luckyWheelText);
  type.Field("interButton", &DemoController::interButton);
  type.Field("rewardedButton", &DemoController::rewardedButton);
  type.Field("showBannerButton", &DemoController::showBannerButton);
  type.Field("hideBannerButton", &DemoController::hideBannerButton);
}

void DemoController::AddHandlers() {
  // An unassigned button is skipped, so a scene may leave some of them out.
  auto on = [this](const Ref<ui::Button>& button, std::function<void()> action) {
    if (button) button->clicked.Add(LifeToken(), std::move(action));
  };
  on(exit, [this] { UIManager::Finish(*this); });
  on(interButton, [] {
    if (auto* ads = AdsManager::Instance()) ads->WatchInterstitial(IntersType::None);
  });
  on(rewardedButton, [this] {
    auto* ads = AdsManager::Instance();
    if (!ads) return;
    // The video ends long after this call returns, so the success callback holds its own reference
    // and tests it before touching the screen.
    ads->WatchRewarded(
        [self = Ref<DemoController>(this)] {
          if (self) self->RewardedSucceeded();
        },
        [] {
          if (auto* ui = UIManager::Instance()) ui->ShowError("Rewarded Failed.");
        },
        RwType::None);
  });
  on(showBannerButton, [] {
    if (auto* ads = AdsManager::Instance()) ads->ShowBanner();
  });
  on(hideBannerButton, [] {
    if (auto* ads = AdsManager::Instance()) ads->HideBanner();
  });
}

void DemoController::OnStart() {
  UpdateProfileInfo();
  Run(OpenWhenPlaced());
}

Routine DemoController::OpenWhenPlaced() {
  // A frame later, once the view's animator has started.
  co_await NextFrame();
  // The view may have been opened during the frame waited; a second Open is not asked for then.
  if (View() && !View()->IsOpen() && !View()->IsOpening()) Open();
}

void DemoController::RewardedSucceeded() {
  if (auto* profile = ProfileManager::Instance()) {
    // A player with 2 coins ends with 5, and the label then reads "5 Coin".
    for (const char* key : {"Coin", "Hint", "Skip", "LuckyWheel"}) profile->AddToInventory(key, 3);
  }
  UpdateProfileInfo();
}

void DemoController::UpdateProfileInfo() {
  ProfileManager* profile = ProfileManager::Instance();
  // Before the profile has started there is nothing to show but the zeros of the template.
  if (!profile || !profile->IsReady()) return;
  // Each row points at the field itself, so the test below sees whether that label was assigned;
  // an unassigned one is passed over.
  const std::pair<Ref<ui::Label>*, const char*> rows[] = {
      {&coinText, "Coin"}, {&hintText, "Hint"}, {&skipText, "Skip"}, {&luckyWheelText, "LuckyWheel"}};
  for (const auto& [label, key] : rows) {
    if (*label) (*label)->SetText(fmt::format("{0} {1}", profile->Get<std::int32_t>(key), key));
  }
}

void DemoGameScreenController::Describe(Type<DemoGameScreenController>& type) {
  type.Field("root", &DemoGameScreenController::root);
  type.Field("activeLevelObject", &DemoGameScreenController::activeLevelObject);
}

void DemoGameScreenController::RemoveOldLevel() {
  if (activeLevelObject) activeLevelObject->Destroy();
}

}  // namespace tessarel
