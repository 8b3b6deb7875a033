// Hints: the hint popup with the level's hint text, the classification of a level's hint kind, and the side button
// that now and then slides in during a map level and offers two hints for a rewarded video.
#pragma once

#include <string>

#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "device/screens/popup_view.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace tessarel {

class VerticalContentFitter;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

/// The hint popup's data, and how the current level presents its hint.
class HintModel final : public BaseModel {
 public:
  static constexpr std::string_view Hint = "Hint";

  /// The draw-one-line tutorial: its hint is always free.
  static bool IsTutorialLevel();
  /// Puzzle, hidden-object and draw-one-line levels: shown by the level, paid on every request.
  static bool IsSpecialHint();
  /// Emoji levels: shown by the level, paid once per level number.
  static bool IsSpecialHintWithOneCostPerLevel();

 protected:
  void Initialize() override { Set(Hint, ""); }
};

class HintView final : public BasePopupView<HintModel> {
 public:
  static void Describe(Type<HintView>& type);
  HintView();

  Ref<ui::Button> bgImageButton;
  Ref<ui::Button> exitButton;
  Ref<ui::Label> hintText;
  /// The card that stacks the title and the hint, as tall as they are; laid out again with each hint shown.
  Ref<VerticalContentFitter> hintCard;
  Event<> OnExitButtonClick;
  Event<> OnBgImageClick;
};

/// Shows the current level's hint text (on a card that grows with it); a tap on the background or the exit button
/// closes it.
class HintController final : public Controller<HintView, HintModel> {
 public:
  static void Describe(Type<HintController>& type);

  void Initialize() override { Controller::Initialize(); }
  void AddHandlers() override;

 protected:
  void OnStart() override;

 private:
  void OnHint(bool, const ModelValue& value);
  void CloseHint();
};

/// Slides in from the edge, counts down 10 s on its bar while no screen stands over the game, and slides out.
class HintRewardSideButtonView final : public EmptyView<> {
 public:
  static void Describe(Type<HintRewardSideButtonView>& type);
  HintRewardSideButtonView();
  static constexpr float OFFER_DURATION = 10.0f;

  glm::vec2 anchoredStartPosition{0};
  glm::vec2 anchoredEndPosition{0};
  Ref<ui::Image> bar;
  Ref<ui::Button> claimButton;
  Event<> OnClaimButtonClick;

 protected:
  void InitiateOpen() override;
  void InitiateClose() override;
  void InitiateReset() override;

 private:
  Routine OpenSequence();
  Routine CloseSequence();
  void PlaceContent(glm::vec2 position);
  void FinishClose();

  bool isCloseCommandGiven = false;
  RoutineHandle initiateHandle;
  RoutineHandle closeHandle;
};

/// Schedules the side button for a map level and grants two hints for a watched video.
class HintRewardSideButtonController final : public Controller<HintRewardSideButtonView> {
 public:
  static void Describe(Type<HintRewardSideButtonController>& type);
  static constexpr int REWARDED_ADS_HINT_SIDE_BUTTONS = 2;
  static constexpr float INITIAL_DELAY = 10.0f;
  static constexpr std::string_view PlayerPrefKeyExtraHint = "PlayerPrefKeyExtraHint";

  /// May schedule the button's appearance for this map level.
  void Initialize(int levelNo);
  using Controller::Initialize;
  void AddHandlers() override;
  /// Cancels a pending appearance and puts the button back off the edge.
  void ResetController() override;

  Event<> OnHintUpdate;

 private:
  Routine Appear(int levelNo);
  void Claim();

  RoutineHandle handle;
};

}  // namespace tessarel
