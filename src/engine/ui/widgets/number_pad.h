// Number entry with buttons, for levels that ask for a number.
#pragma once

#include <string>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/ui/widgets/text_field.h"

namespace tessarel::ui {

/// The keys of a number entry: a grid of digit buttons, delete and OK, laid out in its template. Each button binds one
/// of its operations: TypeDigit(0-9), DeleteLast(), Ok(). It types into `field`; OK submits the field, raises
/// `confirmed` with the text and calls `onOk`.
class NumberPad final : public Component {
 public:
  /// Templates may set field and onOk.
  static void Describe(Type<NumberPad>& type);

  Ref<TextField> field;
  Event<const std::string&> confirmed;
  Bindings onOk;

  /// Digits outside 0-9 are ignored.
  void TypeDigit(int digit);
  void DeleteLast();
  void Ok();
};

}  // namespace tessarel::ui
