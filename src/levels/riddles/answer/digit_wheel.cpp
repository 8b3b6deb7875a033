// One wheel of a combination lock in a level's scene.
#include <string>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/type_of.h"
#include "engine/ui/label.h"

namespace tessarel {

/// Turn (bound to the wheel's button) moves the digit shown on `digit` on by one, 9 going round to 0 (a wheel that
/// shows no digit yet starts at 0), then runs `onTurn`, where the level reads its wheels.
class DigitWheel final : public Component {
 public:
  static void Describe(Type<DigitWheel>& type) {
    type.Field("digit", &DigitWheel::digit);
    type.Field("onTurn", &DigitWheel::onTurn);
    type.Operation("Turn", &DigitWheel::Turn);
  }

  void Turn() {
    ui::Label* label = digit.Get();
    if (!label) return;
    const std::string& shown = label->text();
    const bool isDigit = shown.size() == 1 && shown[0] >= '0' && shown[0] <= '9';
    label->SetText(std::string(1, isDigit ? static_cast<char>('0' + (shown[0] - '0' + 1) % 10) : '0'));
    onTurn.Invoke();
  }

  Ref<ui::Label> digit;
  Bindings onTurn;
};
TESSAREL_REGISTER(DigitWheel);

}  // namespace tessarel
