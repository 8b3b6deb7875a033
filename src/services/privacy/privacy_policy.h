// The privacy-policy module: the privacy-policy and terms texts, fetched at start-up so the popups show the current
// versions (the authored ones serve when a download fails), and the popup that shows them.
#pragma once

#include <optional>
#include <string>

#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "engine/scene/component.h"
#include "sdk/http.h"

namespace tessarel {

namespace ui {
class Label;
class Button;
}  // namespace ui
class AnimatorComponent;
class MarkdownView;

/// "config/PrivacyPolicyConfig.yaml". Always needs the network.
class PrivacyPolicyConfig final : public ModuleConfig {
 public:
  bool enabled = true;
  tessarel::LogFlags logFlags = tessarel::LogFlags::Error;
  /// Seconds allowed for both downloads together.
  float requestTimeout = 2.5f;
  std::string portraitPrefab;
  std::string wideScreenPrefab;
  std::string privacyPolicyUrl;
  std::string termsAndConditionsUrl;
  /// Markdown, replaced by the downloaded text.
  std::string privacyPolicyText;
  std::string termsAndConditions;

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  bool InternetRequired() const override { return true; }

  static void Describe(Type<PrivacyPolicyConfig>& type);
};

class PrivacyPolicy;

/// The debug page: the buttons "ShowPrivacyPopup" and "ShowTermsAndConditions".
class PrivacyPolicyDebugger final : public ModuleDebugger<PrivacyPolicyDebugger, PrivacyPolicy, PrivacyPolicyConfig> {
 protected:
  void InitializeOptionalParameters() override;
};

class PrivacyPolicy final : public Module<PrivacyPolicy, PrivacyPolicyConfig, PrivacyPolicyDebugger> {
 public:
  static std::string PrivacyPolicyText();
  static std::string TermsAndConditionsText();
  /// A new popup each call: the wide template when the screen is wider than tall, else the portrait one.
  static void ShowPrivacyPopup();
  static void ShowTermsAndConditions();

 protected:
  void OnInitialize(SetResult setResult) override;

 private:
  void OnTimeout();
  void Advance();
  static void Show(const std::string& title, const std::string& text);

  SetResult initResult_;
  sdk::Later::Ticket privacyRequest_;
  sdk::Later::Ticket termsRequest_;
  /// Arrived answers; the terms are taken only once the privacy text has been handled.
  std::optional<sdk::HttpResult> privacyResult_;
  std::optional<sdk::HttpResult> termsResult_;
  bool privacyHandled_ = false;
  bool running_ = false;
};

/// The popup: a title, the markdown page, a close button and an animator whose trigger "close" plays the closing
/// clip; the popup goes when that clip ends.
class PrivacyPolicyView final : public Component {
 public:
  static void Describe(Type<PrivacyPolicyView>& type);

  void SetTitle(const std::string& title);
  void SetText(const std::string& markdown);
  void Close();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnAnimationEnded(std::string_view state);

  Ref<ui::Label> title_;
  Ref<MarkdownView> markdownRenderer_;
  Ref<ui::Button> closeButton_;
  Ref<AnimatorComponent> animator_;
  bool closing_ = false;
};

}  // namespace tessarel
