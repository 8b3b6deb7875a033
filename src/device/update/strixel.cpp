/*
 * Compares the app's version with two configured thresholds during start-up and holds the start-up
 * back while an update popup needs an answer. OnInitialize keeps the start-up's callback and waits
 * for Sorvane; CheckVersion then either reports success or shows the popup. The module and the
 * popup share two pieces of static state: forceUpdate_, which the popup reads when it is enabled
 * and so must be set before it is created, and the Closed event, through which a skipped offer
 * comes back to call the stored callback.
 */
#include "device/update/strixel.h"

#include <memory>

#include "app/startup/start_up_steps.h"
#include "core/config/remote_setting.h"
#include "core/extensions/version.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"
#include "engine/ui/widgets/button.h"
#include "sdk/links.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

TESSAREL_REGISTER(UpdateRequiredPopup);

namespace {

// Falls back to one default-constructed config that lives for the whole run, so callers can use
// the result without a null check.
const StrixelConfig& Settings() {
  static const StrixelConfig fallback;
  const StrixelConfig* config = Strixel::Config();
  return config ? *config : fallback;
}

/// True when both texts are versions and `threshold` is the later one.
bool IsOlderThan(const std::string& appVersion, const std::string& threshold) {
  const auto app = Version::Parse(appVersion);
  const auto wanted = Version::Parse(threshold);
  // The comparison is strict: an app at exactly the threshold version is not older. If either text
  // fails to parse the answer is false, so a malformed threshold shows no popup.
  return app && wanted && *wanted > *app;
}

}  // namespace

void StrixelConfig::Describe(Type<StrixelConfig>& type) {
  type.Base<ModuleConfig>();
  // These four are remote fields, each with its own key, which is why the version check waits for
  // Sorvane; the popup template and the store links are plain fields.
  RemoteField(type, "Enabled", &StrixelConfig::enabled, {"strixelEnabled", true});
  RemoteField(type, "LogFlags", &StrixelConfig::logFlags, {"strixelLogFlags", true});
  RemoteField(type, "minimumOfferVersion", &StrixelConfig::minimumOfferVersion, {"minimumOfferVersion", true});
  RemoteField(type, "minimumForcedVersion", &StrixelConfig::minimumForcedVersion, {"minimumForcedVersion", true});
  type.Field("strixelPopupPrefab", &StrixelConfig::strixelPopupPrefab);
  type.Field("appStoreLink", &StrixelConfig::appStoreLink);
  type.Field("playStoreLink", &StrixelConfig::playStoreLink);
}

void StrixelDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  const std::int32_t m = kStandardPriority + 6;
  // The value is passed as a function, so it is read when the page asks for it and not when this
  // method runs; with no config it reads as an empty text.
  AddRequiredView<std::string>(
      "minimumOfferVersion", [] { return ModuleConfig() ? ModuleConfig()->minimumOfferVersion : std::string(); }, {},
      m);
  AddRequiredView<std::string>(
      "minimumForcedVersion", [] { return ModuleConfig() ? ModuleConfig()->minimumForcedVersion : std::string(); }, {},
      m + 1);
  AddRequiredButton(
      "Open AppStore", [] { sdk::Links().OpenUrl(Settings().appStoreLink); }, m + 2);
  AddRequiredButton(
      "Open PlayStore", [] { sdk::Links().OpenUrl(Settings().playStoreLink); }, m + 3);
}

Strixel::Decision Strixel::Decide(const std::string& appVersion, const StrixelConfig& config) {
  // The forced threshold is tested first, so an app below both is forced. With forced 1.3.0 and
  // offered 1.5.0, version 1.2.0 gives Force, 1.4.0 gives Offer and 1.5.0 gives None.
  if (IsOlderThan(appVersion, config.minimumForcedVersion)) return Decision::Force;
  if (IsOlderThan(appVersion, config.minimumOfferVersion)) return Decision::Offer;
  return Decision::None;
}

Multicast<>::Listener& Strixel::ClosedListener() {
  // One value, so the popup's event can take it back.
  static Multicast<>::Listener listener{[] { OnUpdateRequiredPopupClosed(); }};
  return listener;
}

void Strixel::OnInitialize(SetResult setResult) {
  // Kept in a static member because OnUpdateRequiredPopupClosed, which also reports the result, is
  // static.
  setResult_ = std::move(setResult);
  Sorvane& remote = Sorvane::Instance();
  if (!remote.Ready()) logger().Warning("Sorvane is required for Strixel. Will continue after Sorvane initialization");
  // The callback ignores the result it is given, so the check works with whatever values the
  // config holds by then.
  remote.WhenReady([this](InitializationResult) { CheckVersion(); });
}

void Strixel::CheckVersion() {
  const std::string appVersion = AppStorage::IsAttached() ? AppStorage::app().versionText : std::string();
  switch (Decide(appVersion, Settings())) {
    case Decision::Force:
      // The start-up stays pending for the rest of the run: the game goes no further than this popup.
      forceUpdate_ = true;
      ShowPopup();
      return;
    case Decision::Offer:
      forceUpdate_ = false;
      // Added before the popup exists, so its close cannot be missed. The forced case adds no
      // listener, so closing that popup would not let the start-up go on.
      UpdateRequiredPopup::Closed().Add(ClosedListener());
      ShowPopup();
      return;
    case Decision::None:
      break;
  }
  if (setResult_) setResult_(InitializationResult::Initialized);
}

void Strixel::ShowPopup() {
  try {
    Scene& scene = GameRuntime::scene();
    // The popup is built before its root is created, so a template that throws leaves no empty
    // root in the scene.
    std::unique_ptr<Node> popup = TemplateLibrary::Instance().Instantiate(scene, Settings().strixelPopupPrefab);
    // Its own root, above the splash and every screen.
    scene.CreateRoot("[UpdateRequiredPopup]").Adopt(std::move(popup));
  } catch (const std::exception& error) {
    LogException("Strixel", error);
    // An offer that cannot be shown must not hold the start-up; a forced update still does.
    if (!forceUpdate_) OnUpdateRequiredPopupClosed();
  }
}

// Reached from the popup's Closed event, or straight from ShowPopup when an offer fails to appear.
// Taking the listener off first keeps a later Closed from reporting the result again.
void Strixel::OnUpdateRequiredPopupClosed() {
  UpdateRequiredPopup::Closed().Remove(ClosedListener());
  if (setResult_) setResult_(InitializationResult::Initialized);
}

void UpdateRequiredPopup::Describe(Type<UpdateRequiredPopup>& type) {
  type.Field("animator", &UpdateRequiredPopup::animator);
  type.Field("updateButton", &UpdateRequiredPopup::updateButton);
  type.Field("skipVersionButton", &UpdateRequiredPopup::skipVersionButton);
  type.Field("updateSoftButton", &UpdateRequiredPopup::updateSoftButton);
  type.Field("offerMessage", &UpdateRequiredPopup::offerMessage);
  type.Field("forcedMessage", &UpdateRequiredPopup::forcedMessage);
  type.Operation("OnUpdateClick", &UpdateRequiredPopup::OnUpdateClick);
  type.Operation("OnSkipVersionButton", &UpdateRequiredPopup::OnSkipVersionButton);
}

void UpdateRequiredPopup::OnEnable() {
  // Copied once per enabling; the messages and buttons below are switched by this copy, so a later
  // change of the module's flag does not alter a popup already shown.
  forceUpdate_ = Strixel::ForceUpdate();
  if (offerMessage) offerMessage->SetActive(!forceUpdate_);
  if (forcedMessage) forcedMessage->SetActive(forceUpdate_);
  if (updateButton) {
    updateButton->node().SetActive(forceUpdate_);
    updateButton->clicked.Add(this, &UpdateRequiredPopup::OnUpdateClick);
  }
  if (updateSoftButton) {
    updateSoftButton->node().SetActive(!forceUpdate_);
    updateSoftButton->clicked.Add(this, &UpdateRequiredPopup::OnUpdateClick);
  }
  if (skipVersionButton) {
    skipVersionButton->node().SetActive(!forceUpdate_);
    skipVersionButton->clicked.Add(this, &UpdateRequiredPopup::OnSkipVersionButton);
  }
}

// Mirrors the additions in OnEnable, so a disabled popup keeps no click handlers and enabling it
// again starts from none.
void UpdateRequiredPopup::OnDisable() {
  if (updateButton) updateButton->clicked.Remove(this, &UpdateRequiredPopup::OnUpdateClick);
  if (updateSoftButton) updateSoftButton->clicked.Remove(this, &UpdateRequiredPopup::OnUpdateClick);
  if (skipVersionButton) skipVersionButton->clicked.Remove(this, &UpdateRequiredPopup::OnSkipVersionButton);
}

void UpdateRequiredPopup::OnUpdateClick() { sdk::Links().OpenUrl(Settings().playStoreLink); }

void UpdateRequiredPopup::OnSkipVersionButton() {
  // closing_ is never reset: a second click during the 0.15 s before removal would otherwise start
  // another CloseRoutine, raising Closed and destroying the node twice.
  if (closing_) return;
  closing_ = true;
  if (animator) animator->SetTrigger("close");
  Run(CloseRoutine());
}

Routine UpdateRequiredPopup::CloseRoutine() {
  // Raised before the wait, so the start-up goes on while the close animation is still playing.
  RaiseCloseEvent();
  co_await Seconds(0.15f);
  node().Destroy();
}

void UpdateRequiredPopup::RaiseCloseEvent() {
  if (closed_.Count() > 0) closed_.Raise();
}

namespace {

void InjectStrixel() {
  StartUpSteps::Enter(ModuleType::Strixel, ModuleStep<Strixel>());
  Strixel::Instance().InitializeDebugger();
  // Without a config nothing is registered, and Settings() supplies the defaults to the later
  // check.
  if (StrixelConfig* config = Strixel::Config()) Sorvane::RegisterConfig(config);
  Strixel::LoadHook();
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectStrixel);

}  // namespace tessarel
