/*
 * Fetches two policy texts at start-up, keeps them in the module's config and shows either one in
 * a popup. OnInitialize starts a timeout and the requests; every answer then goes through Advance,
 * which stores the texts in a fixed order and reports the result, unless OnTimeout reports failure
 * first. The popups read the same config, so they show whichever text is there when they open. The
 * view closes itself through its animator, and a load hook hands the two show functions to the
 * policy links.
 */
#include "services/privacy/privacy_policy.h"

#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "core/services/timeout_manager.h"
#include "device/links/data_consent_manager.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/platform/log.h"
#include "engine/templates/template_library.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "services/privacy/markdown_view.h"

namespace tessarel {

namespace {

constexpr std::string_view kContext = "PrivacyPolicy";
constexpr float kScreenWidth = 1080, kScreenHeight = 1920;

// True for an empty text as well as one of spaces, tabs and line breaks only, so such a URL starts
// no request.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Gives a writable config even when the module has none. The fallback is static, so texts
// downloaded into it are still there for a later popup.
PrivacyPolicyConfig& Settings() {
  static PrivacyPolicyConfig fallback;
  PrivacyPolicyConfig* config = PrivacyPolicy::Config();
  return config ? *config : fallback;
}

}  // namespace

void PrivacyPolicyConfig::Describe(Type<PrivacyPolicyConfig>& type) {
  type.Base<ModuleConfig>();
  type.Field("Enabled", &PrivacyPolicyConfig::enabled);
  type.Field("LogFlags", &PrivacyPolicyConfig::logFlags);
  type.Field("requestTimeout", &PrivacyPolicyConfig::requestTimeout);
  type.Field("portraitPrefab", &PrivacyPolicyConfig::portraitPrefab);
  type.Field("wideScreenPrefab", &PrivacyPolicyConfig::wideScreenPrefab);
  type.Field("privacyPolicyUrl", &PrivacyPolicyConfig::privacyPolicyUrl);
  type.Field("termsAndConditionsUrl", &PrivacyPolicyConfig::termsAndConditionsUrl);
  type.Field("privacyPolicyText", &PrivacyPolicyConfig::privacyPolicyText);
  type.Field("termsAndConditions", &PrivacyPolicyConfig::termsAndConditions);
}

void PrivacyPolicyDebugger::InitializeOptionalParameters() {
  AddOptionalButton(
      "ShowPrivacyPopup", [] { PrivacyPolicy::ShowPrivacyPopup(); }, 1);
  AddOptionalButton(
      "ShowTermsAndConditions", [] { PrivacyPolicy::ShowTermsAndConditions(); }, 2);
}

std::string PrivacyPolicy::PrivacyPolicyText() { return Settings().privacyPolicyText; }
std::string PrivacyPolicy::TermsAndConditionsText() { return Settings().termsAndConditions; }

void PrivacyPolicy::OnInitialize(SetResult setResult) {
  // Kept because the result comes later, from either Advance or OnTimeout.
  initResult_ = std::move(setResult);
  PrivacyPolicyConfig& config = Settings();
  TimeoutManager::Instance()->CreateContext(kContext, config.requestTimeout);
  TimeoutManager::Instance()->StartListeningForTimeout(kContext, {this, &PrivacyPolicy::OnTimeout});
  // Must be set before any call of Advance, which does nothing while it is false.
  running_ = true;
  // Both requests go out before either is awaited, so the step costs no more than the slower one.
  if (!IsBlank(config.privacyPolicyUrl)) {
    privacyRequest_ = sdk::Http::Get(config.privacyPolicyUrl, config.requestTimeout, [this](const sdk::HttpResult& r) {
      privacyResult_ = r;
      Advance();
    });
  }
  if (!IsBlank(config.termsAndConditionsUrl)) {
    termsRequest_ =
        sdk::Http::Get(config.termsAndConditionsUrl, config.requestTimeout, [this](const sdk::HttpResult& r) {
          termsResult_ = r;
          Advance();
        });
  }
  // Needed when both URLs are blank: no answer would ever arrive to finish the step.
  Advance();
}

// Runs once from OnInitialize and again after each answer, going as far as the answers allow. If
// the terms arrive first, that call stops at the privacy text; the privacy answer then handles
// both in one call. A failed download or blank URL is logged and leaves the authored text in
// place, and the module still ends as Initialized.
void PrivacyPolicy::Advance() {
  if (!running_) return;
  PrivacyPolicyConfig& config = Settings();
  if (!privacyHandled_) {
    if (!privacyRequest_) {
      logger().Error("Privacy Policy URL is invalid");
    } else if (!privacyResult_) {
      return;
    } else if (privacyResult_->ok) {
      config.privacyPolicyText = privacyResult_->body;
    } else {
      logger().Error("Privacy Policy couldn't be fetched");
    }
    // Keeps later calls, made while the terms are still awaited, from logging or copying the
    // privacy result again.
    privacyHandled_ = true;
  }
  if (!termsRequest_) {
    logger().Error("Terms and conditions URL is invalid");
  } else if (!termsResult_) {
    return;
  } else if (termsResult_->ok) {
    config.termsAndConditions = termsResult_->body;
  } else {
    logger().Error("Terms and conditions couldn't be fetched");
  }
  // Cleared before the result is reported, so a further call of Advance cannot report it twice.
  running_ = false;
  TimeoutManager::Instance()->StopListeningForTimeout(kContext, {this, &PrivacyPolicy::OnTimeout});
  initResult_(InitializationResult::Initialized);
}

// Ends the step as failed, but a text already taken stays. With a limit of 2.5 seconds, a privacy
// answer at 1 second is kept even if the terms never come; terms arriving alone at 1 second are
// not used, since Advance was still waiting for the privacy text.
void PrivacyPolicy::OnTimeout() {
  running_ = false;
  privacyRequest_.reset();
  termsRequest_.reset();
  TimeoutManager::Instance()->StopListeningForTimeout(kContext, {this, &PrivacyPolicy::OnTimeout});
  initResult_(InitializationResult::FailedToInitialize);
}

void PrivacyPolicy::ShowPrivacyPopup() { Show("Privacy Policy", Settings().privacyPolicyText); }

void PrivacyPolicy::ShowTermsAndConditions() { Show("Terms & Conditions", Settings().termsAndConditions); }

// Builds the popup from its template, attaches it to the scene and then fills it. The text is
// handed over once, so a download that finishes later doesn't change an open popup.
void PrivacyPolicy::Show(const std::string& title, const std::string& text) {
  const PrivacyPolicyConfig& config = Settings();
  // The logical screen is portrait; a square one counts as portrait too.
  const bool wide = kScreenHeight < kScreenWidth;
  const std::string& templateName = wide ? config.wideScreenPrefab : config.portraitPrefab;
  // A standard exception from building or filling the popup is logged here and doesn't reach the
  // button or link that asked for it.
  try {
    Scene& scene = GameRuntime::scene();
    std::unique_ptr<Node> popup = TemplateLibrary::Instance().Instantiate(scene, templateName);
    auto* view = popup->GetInChildren<PrivacyPolicyView>(true);
    if (!view) {
      Instance().logger().Error("The policy popup \"" + templateName + "\" has no PrivacyPolicyView.");
      // The popup is still owned by the local pointer, so returning here destroys it.
      return;
    }
    Node* root = scene.FindWithTag("UIRoot");
    Node& parent = root ? *root : scene.CreateRoot("[PrivacyPolicyPopup]");
    // Ownership passes to the parent; the view pointer stays usable because the node it belongs to
    // lives on there.
    parent.Adopt(std::move(popup));
    view->SetTitle(title);
    view->SetText(text);
  } catch (const std::exception& error) {
    LogException("PrivacyPolicy", error);
  }
}

void PrivacyPolicyView::Describe(Type<PrivacyPolicyView>& type) {
  type.Field("title", &PrivacyPolicyView::title_);
  type.Field("markdownRenderer", &PrivacyPolicyView::markdownRenderer_);
  type.Field("closeButton", &PrivacyPolicyView::closeButton_);
  type.Field("animator", &PrivacyPolicyView::animator_);
  type.Operation("Close", &PrivacyPolicyView::Close);
}

TESSAREL_REGISTER(PrivacyPolicyView);

void PrivacyPolicyView::OnCreate() {
  if (closeButton_) closeButton_->clicked.Add(this, &PrivacyPolicyView::Close);
  if (animator_) animator_->animationEnded.Add(this, &PrivacyPolicyView::OnAnimationEnded);
}

void PrivacyPolicyView::OnDestroy() {
  if (closeButton_) closeButton_->clicked.Remove(this, &PrivacyPolicyView::Close);
  if (animator_) animator_->animationEnded.Remove(this, &PrivacyPolicyView::OnAnimationEnded);
}

// The view's references may be unset in a template; a missing part is skipped and the rest still
// works.
void PrivacyPolicyView::SetTitle(const std::string& title) {
  if (title_) title_->SetText(title);
}

void PrivacyPolicyView::SetText(const std::string& markdown) {
  if (markdownRenderer_) markdownRenderer_->SetText(markdown);
}

// Starts the closing once; repeated calls return at once. With an animator the node lives until
// OnAnimationEnded, without one it is destroyed immediately.
void PrivacyPolicyView::Close() {
  if (closing_) return;
  closing_ = true;
  if (closeButton_) closeButton_->clicked.Remove(this, &PrivacyPolicyView::Close);
  if (!animator_) {
    node().Destroy();
    return;
  }
  animator_->SetTrigger("close");
}

// A clip that ends before Close was called, such as an opening one, leaves the popup on screen.
void PrivacyPolicyView::OnAnimationEnded(std::string_view) {
  // The end of the closing clip is the popup's end.
  if (closing_) node().Destroy();
}

namespace {

void InjectPrivacyPolicy() {
  PrivacyPolicy::LoadHook();
  // The settings screen and the subscription pages open the policies through the links, which show these popups.
  DataConsentManager::SetPolicyPopups(&PrivacyPolicy::ShowPrivacyPopup, &PrivacyPolicy::ShowTermsAndConditions);
}

}  // namespace

// Running before the first scene means the links already have their popups when its screens
// appear.
TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectPrivacyPolicy);

}  // namespace tessarel
