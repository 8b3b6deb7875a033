/*
 * Mirrors the ad SDK's on-screen state into a set of nodes. A load hook injects the overlay after
 * the first scene; from then on OnUpdate polls the SDK and sets visibility and texts from what it
 * reads, so the overlay keeps no ad state of its own. The one thing it remembers is the game's
 * time scale, which it holds at zero under a full-screen ad. Closing goes back through the SDK,
 * and a later poll hides the card.
 */
#include "ads/ad_overlay.h"

#include <cmath>

#include "core/logging/logger.h"
#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/input/input_system.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/templates/template_library.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "sdk/applovin.h"

namespace tessarel {

TESSAREL_REGISTER(AdOverlay);

void AdOverlay::Describe(Type<AdOverlay>& type) {
  type.Field("banner", &AdOverlay::banner);
  type.Field("bannerNetwork", &AdOverlay::bannerNetwork);
  type.Field("fullScreen", &AdOverlay::fullScreen);
  type.Field("title", &AdOverlay::title);
  type.Field("network", &AdOverlay::network);
  type.Field("countdown", &AdOverlay::countdown);
  type.Field("closeButton", &AdOverlay::closeButton);
}

void AdOverlay::Inject() {
  if (!GameRuntime::IsAttached()) return;
  try {
    TemplateLibrary& library = TemplateLibrary::Instance();
    if (!library.Exists("screens/AdOverlay")) return;
    Scene& scene = GameRuntime::scene();
    Node& root = scene.CreateRoot("[AdOverlay]");
    // The logical screen, as every root screen is: world units are its points, origin at the bottom left.
    root.MakeRect();
    root.SetSizeDelta({1080, 1920});
    // Half of 1080 by 1920, which places the centre of the rect so that its lower left corner
    // falls on the origin.
    root.SetLocalPosition({540, 960, 0});
    // The overlay's own SceneSurvivor keeps this root across scene changes.
    root.Adopt(library.Instantiate(scene, "screens/AdOverlay"));
  } catch (const std::logic_error&) {
    // No template library in this run (tools and tests without content): nothing to draw.
  } catch (const std::exception& error) {
    LogException("AdOverlay", error);
  }
}

void AdOverlay::OnStart() {
  if (closeButton) closeButton->clicked.Add(this, &AdOverlay::CloseClicked);
  // While the full-screen card is up it has all input: touches, keys and the phone's motion.
  if (fullScreen) scene().System<InputSystem>().SetModal(fullScreen.Get());
}

void AdOverlay::OnDestroy() {
  if (closeButton) closeButton->clicked.Remove(this, &AdOverlay::CloseClicked);
  // The input system may already be gone during teardown, so it is looked up with a null check.
  if (auto* input = scene().FindSystem<InputSystem>()) input->SetModal(nullptr);
  // Gives the time scale back if the overlay goes away during an ad; otherwise the game would stay
  // at zero.
  HoldGameTime(false);
}

// Called on each update, so it acts only on a change. With a scale of 1.5, the first hold saves
// 1.5 and sets 0; without the check on heldTimeScale_, the next one would save 0 and lose the real
// value.
void AdOverlay::HoldGameTime(bool hold) {
  GameClock& clock = Clock();
  if (hold && !heldTimeScale_) {
    heldTimeScale_ = clock.timeScale;
    clock.timeScale = 0;
    Logging::GetLogger("AdOverlay").Info("Full-screen ad up: game time held");
  } else if (!hold && heldTimeScale_) {
    clock.timeScale = *heldTimeScale_;
    heldTimeScale_.reset();
    Logging::GetLogger("AdOverlay").Info("Full-screen ad closed: game time runs again");
  }
}

void AdOverlay::CloseClicked() { sdk::Applovin::Get().CloseFullScreen(); }

void AdOverlay::OnUpdate() {
  const sdk::AdScreen screen = sdk::Applovin::Get().OnScreen();
  const sdk::AdScreen::View* shownBanner = nullptr;
  for (const auto& view : screen.views)
    if (view.kind == sdk::AdKind::Banner) shownBanner = &view;
  if (banner) banner->SetActive(shownBanner != nullptr && !screen.fullScreen);
  if (shownBanner && bannerNetwork) bannerNetwork->SetText(shownBanner->network);

  const auto& up = screen.fullScreen;
  if (fullScreen) fullScreen->SetActive(up.has_value());
  // Must stay above the early return, which is the path taken once the ad has closed and the time
  // has to be released.
  HoldGameTime(up.has_value());
  if (!up) return;
  const bool rewarded = up->kind == sdk::AdKind::Rewarded;
  // Texts of a right-to-left language are laid out from the right, as every localized label is.
  if (title)
    UtilityExtensions::CheckAndFixRTL(*title, rewarded ? LocalizationManager::Get("AdSample_Video", "Sample video")
                                                       : LocalizationManager::Get("AdSample_Title", "Sample ad"));
  if (network) network->SetText(up->network);
  if (countdown) {
    countdown->node().SetActive(rewarded);
    // Rounded up, so the text reaches zero only when the full length has passed: 15 s with 3.2 s
    // elapsed shows 12, and 14.9 s elapsed still shows 1.
    const int left = static_cast<int>(std::ceil(up->length - up->elapsed));
    UtilityExtensions::CheckAndFixRTL(
        *countdown, left > 0 ? LocalizationManager::GetFormatted("AdSample_RewardIn", "Reward in {0} s", left)
                             : LocalizationManager::Get("AdSample_Rewarded", "Reward earned!"));
  }
  if (closeButton) closeButton->node().SetActive(up->canClose);
}

namespace {

void InjectAdOverlay() { AdOverlay::Inject(); }

}  // namespace

TESSAREL_LOAD_HOOK(AfterFirstScene, InjectAdOverlay);

}  // namespace tessarel
