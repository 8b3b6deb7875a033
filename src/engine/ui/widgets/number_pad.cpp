/*
 * Passes button presses on to the text field in `field`, which applies its own limit and content
 * rule to each digit.
 */
#include "engine/ui/widgets/number_pad.h"

#include "engine/scene/fields.h"

namespace tessarel::ui {

void NumberPad::Describe(Type<NumberPad>& type) {
  type.Field("field", &NumberPad::field);
  type.Field("onOk", &NumberPad::onOk);
  type.Operation("TypeDigit", &NumberPad::TypeDigit);
  type.Operation("DeleteLast", &NumberPad::DeleteLast);
  type.Operation("Ok", &NumberPad::Ok);
}
TESSAREL_REGISTER(NumberPad);

void NumberPad::TypeDigit(int digit) {
  if (digit < 0 || digit > 9) return;
  if (TextField* target = field.Get()) target->TypeText(std::string(1, static_cast<char>('0' + digit)));
}

void NumberPad::DeleteLast() {
  if (TextField* target = field.Get()) target->DeleteLast();
}

void NumberPad::Ok() {
  TextField* target = field.Get();
  // Copied before Submit, whose handlers may change the field, so `confirmed` carries the text as
  // it stood at OK; without a field it is empty.
  const std::string text = target ? target->text() : std::string();
  if (target) target->Submit();
  confirmed.Raise(text);
  onOk.Invoke();
}

}  // namespace tessarel::ui
