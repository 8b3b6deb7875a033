/*
 * Turns button clicks into answers and selections. The answer button accepts one click and reveals
 * its colour after a delay; a toggle flips its own state first and then tells its listeners. The
 * group listens to its toggles, corrects their states for single choice and reports the result as
 * flags in list order. SetChecked changes a toggle silently and only a click raises an event,
 * which lets the group uncheck toggles without calling itself again.
 */
#include "app/widgets/choice_controls.h"

#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/graphic_tweens.h"
#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

TESSAREL_REGISTER(AnswerButtonController);
TESSAREL_REGISTER(ToggleController);
TESSAREL_REGISTER(ToggleControllerWithAdaptiveText);
TESSAREL_REGISTER(MultipleChoiceSelectionController);

void AnswerButtonController::Describe(Type<AnswerButtonController>& type) {
  type.Field("IsCorrect", &AnswerButtonController::IsCorrect);
  type.Field("Text", &AnswerButtonController::Text);
  type.Field("background", &AnswerButtonController::background);
  type.Field("button", &AnswerButtonController::button);
  type.Field("rightColor", &AnswerButtonController::rightColor);
  type.Field("wrongColor", &AnswerButtonController::wrongColor);
}

// References set in the template win; the node's own components are only a fallback. Without any
// button the control is never clicked, and without a graphic it still raises OnClick but shows no
// colour.
void AnswerButtonController::OnCreate() {
  if (!background) background = node().Get<ui::Graphic>();
  if (!button) button = node().Get<ui::Button>();
  if (button) button->clicked.Add(this, &AnswerButtonController::Clicked);
}

void AnswerButtonController::Clicked() {
  if (IsPressed) return;
  // Listeners run before IsPressed is set, so one that reads the flag sees the state from before
  // this click.
  OnClick.Raise();
  IsPressed = true;
  // The delayed call belongs to this button: if the page goes first, nothing is coloured.
  Later(*this, kRevealDelay, [this] {
    if (!background) return;
    // Read when the delay is over, not at the click, so a value of IsCorrect set by an OnClick
    // listener still decides the colour.
    if (IsCorrect)
      tween::Color(*background, rightColor, 0.2f);
    else
      tween::Color(*background, wrongColor, 0.1f);
  });
}

void ToggleController::Describe(Type<ToggleController>& type) {
  type.Field("background", &ToggleController::background);
  type.Field("foreground", &ToggleController::foreground);
  type.Field("toggleButton", &ToggleController::toggleButton);
  type.Field("toggleText", &ToggleController::toggleText);
  type.Field("isChecked", &ToggleController::isChecked);
  type.Operation("SetChecked", &ToggleController::SetChecked);
}

void ToggleController::OnCreate() {
  // Applies the stored state through the virtual call, so a derived toggle also gives its caption
  // the matching look from the start. No click event is raised for it.
  SetChecked(isChecked);
  if (toggleButton) toggleButton->clicked.Add(this, &ToggleController::Clicked);
}

void ToggleController::SetChecked(bool checked) {
  isChecked = checked;
  if (foreground) foreground->node().SetActive(checked);
}

std::string ToggleController::Text() const { return toggleText ? toggleText->text() : std::string(); }

void ToggleController::Clicked() {
  // The state changes before the event goes out, so listeners that query the toggle or its group
  // already find the new value.
  SetChecked(!isChecked);
  OnButtonClick.Raise(*this, isChecked);
}

void ToggleControllerWithAdaptiveText::Describe(Type<ToggleControllerWithAdaptiveText>& type) {
  type.Base<ToggleController>();
  type.Field("activeTextColor", &ToggleControllerWithAdaptiveText::activeTextColor);
  type.Field("passiveTextColor", &ToggleControllerWithAdaptiveText::passiveTextColor);
  type.Field("activeTextFontSize", &ToggleControllerWithAdaptiveText::activeTextFontSize);
  type.Field("passiveTextFontSize", &ToggleControllerWithAdaptiveText::passiveTextFontSize);
}

void ToggleControllerWithAdaptiveText::SetChecked(bool checked) {
  // The base call comes first so that the state and the mark are updated even when there is no
  // caption to restyle.
  ToggleController::SetChecked(checked);
  if (!toggleText) return;
  toggleText->SetColor(checked ? activeTextColor : passiveTextColor);
  toggleText->SetSize(checked ? activeTextFontSize : passiveTextFontSize);
}

void MultipleChoiceSelectionController::Describe(Type<MultipleChoiceSelectionController>& type) {
  type.Field("toggles", &MultipleChoiceSelectionController::toggles);
  type.Field("allowMultipleSelection", &MultipleChoiceSelectionController::allowMultipleSelection);
}

// Listens to every toggle and, in single choice, clears surplus checks. With stored states off,
// on, on, the second toggle stays checked and the third is cleared. It works on the stored
// isChecked, so the outcome is the same whether a toggle's own OnCreate runs before or after this
// one.
void MultipleChoiceSelectionController::OnCreate() {
  bool seenChecked = false;
  for (const auto& toggle : toggles) {
    if (!toggle) continue;
    toggle->OnButtonClick.Add(this, &MultipleChoiceSelectionController::ToggleClicked);
    if (allowMultipleSelection || !toggle->isChecked) continue;
    if (seenChecked) toggle->SetChecked(false);
    seenChecked = true;
  }
}

void MultipleChoiceSelectionController::ToggleClicked(ToggleController& clicked, bool checked) {
  // Unchecking needs no correction, so clicking the checked toggle leaves the group with no
  // selection. The clicked toggle is skipped here because it has already set its own state.
  if (checked && !allowMultipleSelection) {
    for (const auto& toggle : toggles)
      if (toggle && toggle.Get() != &clicked) toggle->SetChecked(false);
  }
  OnSelectionChanged.Raise(ActiveIndexList());
}

std::string MultipleChoiceSelectionController::ActiveSelection() const {
  std::string joined;
  // A separate flag marks the first entry, because testing `joined` for emptiness would drop a
  // separator after an empty caption: captions "" and "B" give ",B".
  bool first = true;
  for (const auto& toggle : toggles) {
    if (!toggle || !toggle->isChecked) continue;
    if (!first) joined += ",";
    joined += toggle->Text();
    first = false;
  }
  return joined;
}

std::vector<bool> MultipleChoiceSelectionController::ActiveIndexList() const {
  std::vector<bool> flags;
  // An empty entry yields false instead of being skipped, so that flag i belongs to toggles[i]. A
  // checked toggle, an empty entry and another checked toggle give true, false, true.
  for (const auto& toggle : toggles) flags.push_back(toggle && toggle->isChecked);
  return flags;
}

// With multiple selection allowed this still returns only the lowest checked index. Empty entries
// are passed over but keep their place in the count.
int MultipleChoiceSelectionController::ActiveSelectionIfSingleChoice() const {
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i] && toggles[i]->isChecked) return static_cast<int>(i);
  return -1;
}

}  // namespace tessarel
