/*
 * Chooses between the store's review flow and an in-game prompt, and carries the caller's dismiss
 * callback along whichever path is taken. A request first checks the stored "DontAskAgain"
 * preference; the biased path then instantiates a prompt template and waits for its answer, which
 * either ends the request or starts the store routine. Prompts share one answer path: a button
 * records the answer, the close animation plays, and its end hands the answer to the callback,
 * which destroys the prompt. AskForRating has to come before any answer, because it stores that
 * callback. A load hook registers the module before the first scene.
 */
#include "device/rating/arbeth.h"

#include <algorithm>
#include <memory>

#include "app/startup/start_up_steps.h"
#include "core/config/remote_setting.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/platform/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/templates/template_library.h"
#include "engine/ui/widgets/button.h"
#include "sdk/review.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

TESSAREL_REGISTER(RatingPromptBase);
TESSAREL_REGISTER(SimpleRatingPrompt);
TESSAREL_REGISTER(StarredRatingPrompt);
TESSAREL_REGISTER(StarRatingButton);

namespace {

// Without a configuration the code defaults apply, so a request never has to check for null. With
// those defaults the request goes straight to the store, since the biased flags are false.
const ArbethConfig& Settings() {
  static const ArbethConfig fallback;
  const ArbethConfig* config = Arbeth::Config();
  return config ? *config : fallback;
}

/// Calls `onDismiss` when there is one.
void Dismiss(const std::function<void()>& onDismiss) {
  if (onDismiss) onDismiss();
}

/// Request the flow, launch it, then dismiss; a failed request dismisses without a launch.
Routine ReviewRoutine(std::function<void()> onDismiss) {
  // The callback was taken by value, so it lives in the coroutine frame and outlasts both waits
  // below.
  sdk::ReviewFlow& store = sdk::Review();
  // The conditions reach the operations by reference: this compiler destroys a lambda temporary inside a co_await
  // expression twice, so a shared pointer copied into one is released once too often and the operation freed early.
  const auto request = store.RequestReviewFlow();
  // `request` is a local of the coroutine, so the reference held by the condition stays valid
  // while the routine is suspended. The error may be read only once `done` is set.
  co_await Until([&request] { return request->done; });
  if (request->error != sdk::ReviewErrorCode::NoError) {
    Arbeth::Instance().logger().Error(EnumName(request->error));
    Dismiss(onDismiss);
    co_return;
  }
  // The launch needs the info delivered by the finished request, so the two operations must run
  // one after the other.
  const auto launch = store.LaunchReviewFlow(request->info);
  co_await Until([&launch] { return launch->done; });
  // Dismissed before the launch error is looked at: a failed launch is logged, but the caller goes
  // on either way.
  Dismiss(onDismiss);
  if (launch->error != sdk::ReviewErrorCode::NoError) Arbeth::Instance().logger().Error(EnumName(launch->error));
}

}  // namespace

void ArbethConfig::Describe(Type<ArbethConfig>& type) {
  type.Base<ModuleConfig>();
  RemoteField(type, "Enabled", &ArbethConfig::enabled, {"arbethEnabled"});
  RemoteField(type, "LogFlags", &ArbethConfig::logFlags, {"arbethLogFlags"});
  // A plain field without a remote key, unlike the other settings here.
  type.Field("promptPrefab", &ArbethConfig::promptPrefab);
  RemoteField(type, "UseBiasedRequestIos", &ArbethConfig::UseBiasedRequestIos, {"arbethBiasedRequestIos"});
  RemoteField(type, "UseBiasedRequestAndroid", &ArbethConfig::UseBiasedRequestAndroid, {"arbethBiasedRequestAndroid"});
  RemoteField(type, "MinimumStarsRequired", &ArbethConfig::MinimumStarsRequired, {"arbethMinimumStarsRequired"});
}

void ArbethDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  AddRequiredView<bool>(
      "DontAskAgain", [] { return Arbeth::DontAskAgain(); }, {}, kStandardPriority + 6);
}

void ArbethDebugger::InitializeOptionalParameters() {
  // Uses the same entry as the game, so a stored "don't ask again" also applies here: the request
  // then only logs the dismissal.
  AddOptionalButton(
      "RequestJudgement",
      [] { Arbeth::RequestJudgement([] { Arbeth::Instance().logger().Debug("Judgement Dismissed"); }); }, 1);
  AddOptionalView<bool>(
      "UseBiasedRequest", [] { return ModuleConfig() && ModuleConfig()->UseBiasedRequest(); }, {}, 2);
  // Shows 0 when there is no configuration, not the code default of 4.
  AddOptionalView<std::int32_t>(
      "MinimumStarsRequired", [] { return ModuleConfig() ? ModuleConfig()->MinimumStarsRequired : 0; }, {}, 3);
}

// Reports success only once Sorvane calls back. Sorvane's own result is ignored, so this module
// counts as initialized whatever that result was.
void Arbeth::OnInitialize(SetResult setResult) {
  Sorvane& remote = Sorvane::Instance();
  if (!remote.Ready()) logger().Warning("Sorvane is required for Arbeth. Will continue after Sorvane initialization");
  remote.WhenReady(
      [setResult = std::move(setResult)](InitializationResult) { setResult(InitializationResult::Initialized); });
}

// Detached storage and a missing key both read as false, so the player may still be asked; only a
// stored 1 blocks a request.
bool Arbeth::DontAskAgain() {
  return AppStorage::IsAttached() && AppStorage::preferences().GetInt(DontAskAgainKey).value_or(0) == 1;
}

// Without attached storage the answer is dropped, and a later request will ask again.
void Arbeth::SetDontAskAgain(bool value) {
  if (!AppStorage::IsAttached()) return;
  AppStorage::preferences().SetInt(DontAskAgainKey, value ? 1 : 0);
  AppStorage::preferences().Flush();
}

void Arbeth::RequestJudgement(std::function<void()> onDismiss) {
  if (Settings().UseBiasedRequest())
    RequestBiasedJudgement(std::move(onDismiss));
  else
    RequestNonBiasedJudgement(std::move(onDismiss));
}

void Arbeth::RequestNonBiasedJudgement(std::function<void()> onDismiss) {
  // Checked here as well as in the biased path, because this method is also called directly and by
  // RequestJudgement.
  if (DontAskAgain()) {
    Dismiss(onDismiss);
    return;
  }
  GameRuntime::scene().routines().Start(ReviewRoutine(std::move(onDismiss)));
}

void Arbeth::RequestBiasedJudgement(std::function<void()> onDismiss) {
  if (DontAskAgain()) {
    Dismiss(onDismiss);
    return;
  }
  RatingPromptBase* prompt = nullptr;
  // Declared outside the try block so that the failure path can still destroy a node that was
  // adopted before something went wrong.
  Ref<Node> instance;
  // An exception leaves `prompt` null, so a template that cannot be built and one that has no
  // RatingPromptBase end in the same failure path below.
  try {
    Scene& scene = GameRuntime::scene();
    // The unique pointer owns the copy until Adopt takes it over, so an exception while the parent
    // is looked up or created frees it.
    std::unique_ptr<Node> copy = TemplateLibrary::Instance().Instantiate(scene, Settings().PromptPrefab());
    Node* root = scene.FindWithTag("UIRoot");
    Node& parent = root ? *root : scene.CreateRoot("[RatingPrompt]");
    Node& adopted = parent.Adopt(std::move(copy));
    instance = Ref<Node>(&adopted);
    prompt = adopted.GetInChildren<RatingPromptBase>(true);
  } catch (const std::exception& error) {
    LogException("Arbeth", error);
  }
  if (!prompt) {
    // Without a prompt the player cannot answer; the caller must still go on.
    Instance().logger().Error("The rating prompt could not be shown.");
    if (instance) instance->Destroy();
    Dismiss(onDismiss);
    return;
  }
  // The prompt is told to go before the answer is acted on. The lambda keeps its own reference to
  // the node and its own copy of the callback, so it needs nothing from the prompt itself.
  prompt->AskForRating([instance, onDismiss = std::move(onDismiss)](UserResponse response) {
    if (instance) instance->Destroy();
    switch (response) {
      case UserResponse::DontAskMeAgain:
        Dismiss(onDismiss);
        SetDontAskAgain(true);
        break;
      case UserResponse::WontRate:
        Dismiss(onDismiss);
        break;
      case UserResponse::WillRate:
        // No dismissal here: the store path takes over the callback and calls it at its end, so
        // dismissing now would call it twice.
        RequestNonBiasedJudgement(onDismiss);
        break;
    }
  });
}

// --- prompts ---

void RatingPromptBase::Describe(Type<RatingPromptBase>& type) {
  type.Field("animator", &RatingPromptBase::animator);
  type.Operation("OnWantToRate", &RatingPromptBase::OnWantToRate);
  type.Operation("OnDontWantToRate", &RatingPromptBase::OnDontWantToRate);
  type.Operation("OnDontAskMeAgain", &RatingPromptBase::OnDontAskMeAgain);
  type.Operation("OnClosed", &RatingPromptBase::OnClosed);
}

// A missing animator is logged but not fatal, because Answer then closes the prompt without an
// animation.
void RatingPromptBase::OnCreate() {
  if (!animator) {
    Log(LogSeverity::Error, "Animator component is missing.");
    return;
  }
  animator->animationEnded.Add(this, &RatingPromptBase::OnAnimationEnded);
}

void RatingPromptBase::AskForRating(std::function<void(UserResponse)> userResultCallback) {
  userCallback = std::move(userResultCallback);
}

void RatingPromptBase::OnWantToRate() { Answer(UserResponse::WillRate); }
void RatingPromptBase::OnDontWantToRate() { Answer(UserResponse::WontRate); }
void RatingPromptBase::OnDontAskMeAgain() { Answer(UserResponse::DontAskMeAgain); }

// The first answer wins. Tapping "later" and then "rate" while the closing clip plays still
// delivers WontRate, because `closing_` is already set.
void RatingPromptBase::Answer(UserResponse response) {
  if (closing_) return;
  closing_ = true;
  userResponse = response;
  // Without an animator no end of animation would ever arrive, so the prompt closes at once.
  if (animator)
    animator->SetTrigger("close");
  else
    OnClosed();
}

// The end of any other state is ignored, and so is "Close" when no answer has been given.
void RatingPromptBase::OnAnimationEnded(std::string_view state) {
  // The end of the closing clip is the prompt's end.
  if (closing_ && state == "Close") OnClosed();
}

// Reached from the animation's end, from Answer or as an operation by name; the check on the
// callback turns a second call into a no-op.
void RatingPromptBase::OnClosed() {
  if (!userCallback) return;
  // Taken first: the callback destroys the prompt.
  auto callback = std::move(userCallback);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly for
  // the check above to hold.
  userCallback = nullptr;
  callback(userResponse);
}

void SimpleRatingPrompt::Describe(Type<SimpleRatingPrompt>& type) {
  type.Base<RatingPromptBase>();
  type.Field("rateButton", &SimpleRatingPrompt::rateButton);
  type.Field("askLaterButton", &SimpleRatingPrompt::askLaterButton);
  type.Field("dontAskMeAgainButton", &SimpleRatingPrompt::dontAskMeAgainButton);
}

void SimpleRatingPrompt::AskForRating(std::function<void(UserResponse)> userResultCallback) {
  // The callback is stored before the buttons are bound, so a click always finds it in place. A
  // missing button is logged and skipped, and the others still work.
  RatingPromptBase::AskForRating(std::move(userResultCallback));
  if (!rateButton) Log(LogSeverity::Error, "rateButton cannot be null.");
  if (!askLaterButton) Log(LogSeverity::Error, "askLaterButton cannot be null.");
  if (!dontAskMeAgainButton) Log(LogSeverity::Error, "dontAskMeAgainButton cannot be null.");
  // Through the virtual answers, so a derived prompt's own rule is used.
  if (rateButton) rateButton->clicked.Add(Self(), &RatingPromptBase::OnWantToRate);
  if (askLaterButton) askLaterButton->clicked.Add(Self(), &RatingPromptBase::OnDontWantToRate);
  if (dontAskMeAgainButton) dontAskMeAgainButton->clicked.Add(Self(), &RatingPromptBase::OnDontAskMeAgain);
}

// Must mirror the bindings made in AskForRating, with the same receiver and methods, so that no
// button keeps pointing at a destroyed prompt.
void SimpleRatingPrompt::OnDestroy() {
  if (rateButton) rateButton->clicked.Remove(Self(), &RatingPromptBase::OnWantToRate);
  if (askLaterButton) askLaterButton->clicked.Remove(Self(), &RatingPromptBase::OnDontWantToRate);
  if (dontAskMeAgainButton) dontAskMeAgainButton->clicked.Remove(Self(), &RatingPromptBase::OnDontAskMeAgain);
}

void StarredRatingPrompt::Describe(Type<StarredRatingPrompt>& type) {
  type.Base<SimpleRatingPrompt>();
  type.Field("starButtons", &StarredRatingPrompt::starButtons);
}

void StarredRatingPrompt::AskForRating(std::function<void(UserResponse)> userResultCallback) {
  SimpleRatingPrompt::AskForRating(std::move(userResultCallback));
  // An empty list logs both this error and the warning below, since 0 is not 5 either.
  if (starButtons.empty()) Log(LogSeverity::Error, "starButtons cannot be null.");
  if (starButtons.size() != 5)
    Log(LogSeverity::Warning, "starButtons count is 5 by default, is there a missing reference?");
  for (const Ref<StarRatingButton>& star : starButtons) {
    // Gives the star its way back to this prompt; without it the star's clicks go nowhere.
    if (star) star->prompt = Ref<StarredRatingPrompt>(this);
  }
  // No index is at or below -1, so every star goes dark. Together with the two lines below, this
  // means nothing can be rated until a star is tapped.
  Toggle(-1);
  allowReview = false;
  if (rateButton) rateButton->SetInteractable(false);
}

// With too few stars the answer becomes DontAskMeAgain, so the store is skipped and the request
// callback stores the preference that stops later prompts.
void StarredRatingPrompt::OnWantToRate() {
  if (allowReview)
    SimpleRatingPrompt::OnWantToRate();
  else
    OnDontAskMeAgain();
}

void StarredRatingPrompt::Toggle(StarRatingButton* button) {
  const auto found = std::find_if(starButtons.begin(), starButtons.end(),
                                  [button](const Ref<StarRatingButton>& star) { return star.Get() == button; });
  // The null check is needed besides the search, because an empty entry in the list would match a
  // null button.
  if (!button || found == starButtons.end()) {
    Log(LogSeverity::Error, "Toggled StarRatingButton is not listed under starButtons.");
    return;
  }
  const int index = static_cast<int>(found - starButtons.begin());
  if (rateButton) rateButton->SetInteractable(true);
  // The index counts from zero, the minimum in stars. With a minimum of 4, index 3 is four stars
  // and passes, while index 2 is three and does not. Each tap decides anew, so a lower second
  // choice withdraws the permission.
  allowReview = index + 1 >= Settings().MinimumStarsRequired;
  Toggle(index);
}

void StarredRatingPrompt::Toggle(int buttonIndex) {
  // With `buttonIndex` 2, stars 0 to 2 are lit and the rest are darkened, so a lower choice also
  // clears the stars above it.
  for (int i = 0; i < static_cast<int>(starButtons.size()); ++i) {
    if (starButtons[i]) starButtons[i]->Toggle(i <= buttonIndex);
  }
}

void StarRatingButton::Describe(Type<StarRatingButton>& type) {
  type.Field("prompt", &StarRatingButton::prompt);
  type.Field("button", &StarRatingButton::button);
  type.Field("fill", &StarRatingButton::fill);
  type.Operation("OnClick", &StarRatingButton::OnClick);
}

void StarRatingButton::Toggle(bool state) {
  if (fill) fill->SetActive(state);
}

// The active flag of `fill` is the only record of the lit state; a star without a fill always
// reads as unlit.
bool StarRatingButton::IsLit() const { return fill && fill->activeSelf(); }

void StarRatingButton::OnClick() {
  if (prompt) prompt->Toggle(this);
}

// Paired with OnDisable, so a star that is switched off and on again has its click bound once, not
// twice.
void StarRatingButton::OnEnable() {
  if (button) button->clicked.Add(this, &StarRatingButton::OnClick);
}

void StarRatingButton::OnDisable() {
  if (button) button->clicked.Remove(this, &StarRatingButton::OnClick);
}

namespace {

void InjectArbeth() {
  StartUpSteps::Enter(ModuleType::Arbeth, ModuleStep<Arbeth>());
  Arbeth::Instance().InitializeDebugger();
  // Without a configuration nothing is registered, and requests run on the defaults that
  // Settings() supplies.
  if (ArbethConfig* config = Arbeth::Config()) Sorvane::RegisterConfig(config);
  Arbeth::LoadHook();
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectArbeth);

}  // namespace tessarel
