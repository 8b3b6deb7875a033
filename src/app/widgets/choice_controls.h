// Choice controls: an answer button that shows whether it was right, toggles, and a group of toggles with single or
// multiple choice.
#pragma once

#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace ui {
class Button;
class Graphic;
class Label;
}  // namespace ui

/// One option of a multiple-choice question. The first click raises OnClick and, half a second of real time later,
/// colours the background: `rightColor` (green unless the template says otherwise) when `IsCorrect`, `wrongColor`
/// (red) otherwise. Later clicks do nothing.
class AnswerButtonController final : public Component {
 public:
  static void Describe(Type<AnswerButtonController>& type);

  bool IsCorrect = false;
  Ref<ui::Label> Text;
  /// The graphic coloured after the click; the node's own when the template names none.
  Ref<ui::Graphic> background;
  /// The node's own when the template names none.
  Ref<ui::Button> button;
  bool IsPressed = false;
  Event<> OnClick;
  Color rightColor{0, 1, 0, 1};
  Color wrongColor{1, 0, 0, 1};

  static constexpr float kRevealDelay = 0.5f;

 protected:
  void OnCreate() override;

 private:
  void Clicked();
};

/// A check box: `foreground` (the mark) shows exactly while checked; a click flips it and raises OnButtonClick with the
/// toggle and its new state. The stored `isChecked` is applied when the toggle is made.
class ToggleController : public Component {
 public:
  static void Describe(Type<ToggleController>& type);

  virtual void SetChecked(bool checked);
  bool IsChecked() const { return isChecked; }
  /// The caption's text; empty without a caption.
  std::string Text() const;

  Ref<ui::Graphic> background;
  Ref<ui::Graphic> foreground;
  Ref<ui::Button> toggleButton;
  Ref<ui::Label> toggleText;
  bool isChecked = false;
  Event<ToggleController&, bool> OnButtonClick;

 protected:
  void OnCreate() override;

 private:
  void Clicked();
};

/// A toggle whose caption changes colour and size with its state.
class ToggleControllerWithAdaptiveText final : public ToggleController {
 public:
  static void Describe(Type<ToggleControllerWithAdaptiveText>& type);

  void SetChecked(bool checked) override;

  Color activeTextColor{1, 1, 1, 1};
  Color passiveTextColor{0, 0, 0, 0};
  float activeTextFontSize = 0;
  float passiveTextFontSize = 0;
};

/// A group of toggles. In single choice (without `allowMultipleSelection`) at most one is checked: checking one
/// unchecks the others, clicking the checked one leaves none, and of several stored as checked only the first stays.
/// Every click raises OnSelectionChanged with one flag per toggle.
class MultipleChoiceSelectionController final : public Component {
 public:
  static void Describe(Type<MultipleChoiceSelectionController>& type);

  /// The captions of the checked toggles in order, joined by ",".
  std::string ActiveSelection() const;
  std::vector<bool> ActiveIndexList() const;
  /// The index of the first checked toggle, or -1.
  int ActiveSelectionIfSingleChoice() const;

  std::vector<Ref<ToggleController>> toggles;
  bool allowMultipleSelection = false;
  Event<const std::vector<bool>&> OnSelectionChanged;

 protected:
  void OnCreate() override;

 private:
  void ToggleClicked(ToggleController& toggle, bool checked);
};

}  // namespace tessarel
