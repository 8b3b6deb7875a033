// The forced-update module: at start-up, once remote values are in, an app older than the forced version shows a
// popup that cannot be passed (the start-up never finishes), and one older than the offered version a popup that the
// player may skip.
#pragma once

#include <functional>
#include <string>

#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "core/runtime/multicast.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Button;
}
class AnimatorComponent;

/// "config/StrixelConfig.yaml". Always needs the network.
class StrixelConfig final : public ModuleConfig {
 public:
  static void Describe(Type<StrixelConfig>& type);

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  bool InternetRequired() const override { return true; }

  bool enabled = true;
  tessarel::LogFlags logFlags = LogFlags::Error;
  /// Apps older than this are offered an update; a text that is not a version turns the offer off.
  std::string minimumOfferVersion;
  /// Apps older than this must update.
  std::string minimumForcedVersion;
  /// The popup's template; its root carries an UpdateRequiredPopup.
  std::string strixelPopupPrefab;
  std::string appStoreLink;
  /// The store page the update buttons open.
  std::string playStoreLink;
};

class Strixel;

/// The module's debug page: the two configured versions and the store pages of both builds.
class StrixelDebugger final : public ModuleDebugger<StrixelDebugger, Strixel, StrixelConfig> {
 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override {}
};

class Strixel final : public Module<Strixel, StrixelConfig, StrixelDebugger> {
 public:
  /// Skipping the offered popup ends the start-up.
  static void OnUpdateRequiredPopupClosed();
  /// The kind of popup last decided.
  static bool ForceUpdate() { return forceUpdate_; }

  /// Whether an app of version `appVersion` is sent to the forced popup, the offered one or neither.
  enum class Decision { None, Offer, Force };
  static Decision Decide(const std::string& appVersion, const StrixelConfig& config);

 protected:
  friend class LazyInstance<Strixel>;
  Strixel() = default;
  void OnInitialize(SetResult setResult) override;

 private:
  void CheckVersion();
  static void ShowPopup();

  static Multicast<>::Listener& ClosedListener();

  static inline SetResult setResult_;
  static inline bool forceUpdate_ = false;
};

/// The popup: the forced kind shows only `updateButton`; the offered kind `updateSoftButton` and
/// `skipVersionButton`. Update opens the store page and leaves the popup up; skip plays the close animation, raises
/// Closed at once and removes the popup 0.15 s later.
class UpdateRequiredPopup final : public Component {
 public:
  static void Describe(Type<UpdateRequiredPopup>& type);
  static Multicast<>& Closed() { return closed_; }

  void OnUpdateClick();
  void OnSkipVersionButton();

  Ref<AnimatorComponent> animator;
  Ref<ui::Button> updateButton, skipVersionButton, updateSoftButton;
  /// The words of each kind; the other one is hidden.
  Ref<Node> offerMessage, forcedMessage;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine CloseRoutine();
  void RaiseCloseEvent();

  static inline Multicast<> closed_;
  bool forceUpdate_ = false;
  bool closing_ = false;
};

}  // namespace tessarel
