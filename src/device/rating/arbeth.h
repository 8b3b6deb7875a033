// The rating prompt module: asks the player to rate the game through the store's in-app review flow, optionally
// after an own prompt that decides who is sent on to the store.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
}  // namespace ui
class AnimatorComponent;

/// "config/ArbethConfig.yaml". Always needs the network; its remote keys are "arbeth..." (the code defaults stand).
class ArbethConfig final : public ModuleConfig {
 public:
  static void Describe(Type<ArbethConfig>& type);

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  bool InternetRequired() const override { return true; }

  bool UseBiasedRequest() const { return UseBiasedRequestAndroid; }
  const std::string& PromptPrefab() const { return promptPrefab; }

  bool enabled = true;
  tessarel::LogFlags logFlags = LogFlags::Error;
  /// The template of the own prompt; its root carries a RatingPromptBase.
  std::string promptPrefab;
  bool UseBiasedRequestIos = false;
  bool UseBiasedRequestAndroid = false;
  int MinimumStarsRequired = 4;
};

class Arbeth;

/// The module's debug page: the stored "don't ask again" answer, a request by hand, and the configured request kind.
class ArbethDebugger final : public ModuleDebugger<ArbethDebugger, Arbeth, ArbethConfig> {
 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override;
};

enum class UserResponse { WillRate = 0, WontRate = 1, DontAskMeAgain = 2 };

/// The module. Requests work whatever the start-up state; each calls its `onDismiss` exactly once when it is over,
/// also when the store's flow fails. A player who answered "don't ask me again" is never asked again on this device
/// (the preference "DontAskAgain"). Main thread only.
class Arbeth final : public Module<Arbeth, ArbethConfig, ArbethDebugger> {
 public:
  static constexpr std::string_view DontAskAgainKey = "DontAskAgain";

  /// Biased when the configuration says so, otherwise straight to the store.
  static void RequestJudgement(std::function<void()> onDismiss);
  /// The own prompt first; a player who will rate goes on to the store.
  static void RequestBiasedJudgement(std::function<void()> onDismiss);
  /// The store's review flow.
  static void RequestNonBiasedJudgement(std::function<void()> onDismiss);

  static bool DontAskAgain();
  static void SetDontAskAgain(bool value);

 protected:
  friend class LazyInstance<Arbeth>;
  Arbeth() = default;
  void OnInitialize(SetResult setResult) override;
};

/// The base of every own prompt: the answer operations record the answer and play the close animation (trigger
/// "close"); OnClosed, at its end, hands the answer to the callback given to AskForRating.
class RatingPromptBase : public Component {
 public:
  static void Describe(Type<RatingPromptBase>& type);

  virtual void AskForRating(std::function<void(UserResponse)> userResultCallback);
  virtual void OnWantToRate();
  virtual void OnDontWantToRate();
  virtual void OnDontAskMeAgain();
  void OnClosed();

  Ref<AnimatorComponent> animator;

 protected:
  void Answer(UserResponse response);
  void OnCreate() override;

  std::function<void(UserResponse)> userCallback;
  UserResponse userResponse = UserResponse::WontRate;

 private:
  void OnAnimationEnded(std::string_view state);
  bool closing_ = false;
};

/// Three buttons: rate, later, don't ask again.
class SimpleRatingPrompt : public RatingPromptBase {
 public:
  static void Describe(Type<SimpleRatingPrompt>& type);
  void AskForRating(std::function<void(UserResponse)> userResultCallback) override;

  Ref<ui::Button> rateButton, askLaterButton, dontAskMeAgainButton;

 protected:
  void OnDestroy() override;

 private:
  /// The answers are bound through the base, so a derived prompt's overrides are the ones called.
  RatingPromptBase* Self() { return this; }
};

class StarRatingButton;

/// Five stars first: the rate button wakes once a star is tapped, and only a rating of at least the configured
/// minimum goes on to the store; a lower one counts as "don't ask me again".
class StarredRatingPrompt final : public SimpleRatingPrompt {
 public:
  static void Describe(Type<StarredRatingPrompt>& type);
  void AskForRating(std::function<void(UserResponse)> userResultCallback) override;
  void OnWantToRate() override;

  void Toggle(StarRatingButton* button);
  /// Lights stars 0..buttonIndex; -1 lights none.
  void Toggle(int buttonIndex);
  bool AllowReview() const { return allowReview; }

  std::vector<Ref<StarRatingButton>> starButtons;
  bool allowReview = false;
};

/// One star of the starred prompt.
class StarRatingButton final : public Component {
 public:
  static void Describe(Type<StarRatingButton>& type);
  void Toggle(bool state);
  void OnClick();
  bool IsLit() const;

  Ref<StarredRatingPrompt> prompt;
  Ref<ui::Button> button;
  Ref<Node> fill;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::UserResponse, {tessarel::UserResponse::WillRate, "WillRate"},
                    {tessarel::UserResponse::WontRate, "WontRate"},
                    {tessarel::UserResponse::DontAskMeAgain, "DontAskMeAgain"});
