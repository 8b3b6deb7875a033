/*
 * Connects two typed-answer widgets to their level. At start each looks for a level among its
 * parents unless the template names one, and the number input also picks its display and hides the
 * controls it does not use. The plus, minus and reset operations change the stored number and
 * write it out again, while Submit reads the text back from the display and passes it on as a
 * single value. No answer is judged here.
 */
#include "app/widgets/answer_inputs.h"

#include <string>
#include <vector>

#include "core/logging/extensions.h"
#include "engine/scene/fields.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/text_field.h"

namespace tessarel {

TESSAREL_REGISTER(SingleInput);
TESSAREL_REGISTER(TextInput);

void SingleInput::Describe(Type<SingleInput>& type) {
  type.Field("isNumpadEnabled", &SingleInput::isNumpadEnabled);
  type.Field("increase", &SingleInput::increase);
  type.Field("decrease", &SingleInput::decrease);
  type.Field("numpad", &SingleInput::numpad);
  type.Field("numpadText", &SingleInput::numpadText);
  type.Field("defaultText", &SingleInput::defaultText);
  type.Field("enableSideButtons", &SingleInput::enableSideButtons);
  type.Field("number", &SingleInput::number);
  type.Field("cellManager", &SingleInput::cellManager);
  type.Operation("IncreaseNumber", &SingleInput::IncreaseNumber);
  type.Operation("DecreaseNumber", &SingleInput::DecreaseNumber);
  type.Operation("ResetNumber", &SingleInput::ResetNumber);
  type.Operation("Submit", &SingleInput::Submit);
}

void SingleInput::OnStart() {
  if (!cellManager) cellManager = node().GetInParent<BaseCellManager>();
  if (isNumpadEnabled) {
    // In this mode `input` refers to the pad's label, but ShowNumber and Submit both go through
    // the pad's text field instead.
    input = numpadText;
    if (defaultText) defaultText->node().SetActive(false);
  } else {
    if (numpad) numpad->SetActive(false);
    input = defaultText;
  }
  if (!enableSideButtons) {
    if (increase) increase->SetActive(false);
    if (decrease) decrease->SetActive(false);
  }
  ShowNumber();
}

// Searches under `numpad` on every call and keeps no pointer, so callers must handle null both for
// a missing pad and for a pad without a field.
ui::TextField* SingleInput::NumpadField() const {
  return numpad ? numpad->GetInChildren<ui::TextField>(true) : nullptr;
}

void SingleInput::ShowNumber() {
  const std::string text = std::to_string(number);
  // Writes to the same place that Submit reads from in each mode, so a number set by the buttons
  // is also the text that gets submitted.
  if (isNumpadEnabled) {
    if (auto* field = NumpadField()) field->SetText(text);
  } else if (input) {
    input->SetText(text);
  }
}

void SingleInput::IncreaseNumber() {
  ++number;
  ShowNumber();
}

void SingleInput::DecreaseNumber() {
  // At 0 the number stays put, but the display is still rewritten, which replaces whatever text
  // stood there.
  if (number > 0) --number;
  ShowNumber();
}

void SingleInput::ResetNumber() {
  number = 0;
  ShowNumber();
}

// Sends the text and not `number`, so what was typed on the pad reaches the level unparsed. A
// missing pad field stops the submission with a log entry; in the other mode a missing label sends
// an empty text.
void SingleInput::Submit() {
  std::string text;
  if (isNumpadEnabled) {
    auto* field = NumpadField();
    if (!field) {
      Extensions::Info(*this, "Input Field is not among components.");
      return;
    }
    text = field->text();
  } else if (input) {
    text = input->text();
  }
  if (cellManager) cellManager->NextStepWithValues(Values(&text, 1));
}

void TextInput::Describe(Type<TextInput>& type) {
  type.Field("defaultText", &TextInput::defaultText);
  type.Field("cellManager", &TextInput::cellManager);
  type.Operation("Submit", &TextInput::Submit);
  type.Operation("ResetText", &TextInput::ResetText);
}

void TextInput::OnStart() {
  if (!cellManager) cellManager = node().GetInParent<BaseCellManager>();
}

void TextInput::Submit() {
  if (!defaultText) return;
  // Copied before the level sees it, because the field is cleared below. The clearing happens
  // whatever the level makes of the answer, and also when no level was found.
  const std::string text = defaultText->text();
  if (cellManager) cellManager->NextStepWithValues(Values(&text, 1));
  ResetText();
}

void TextInput::ResetText() {
  if (defaultText) defaultText->Clear();
}

}  // namespace tessarel
