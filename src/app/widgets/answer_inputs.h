// Typed answers: a number with plus and minus buttons or a number pad, and a free text field. Both hand the raw text
// to the level, which judges it.
#pragma once

#include "app/levels/base_cell_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace ui {
class Label;
class TextField;
}  // namespace ui

/// A number answer. With `isNumpadEnabled` the number is typed on the number pad under `numpad` (its text field)
/// and shown in `numpadText`; otherwise it is counted up and down from 0 with the `increase` and `decrease` buttons
/// (shown only with `enableSideButtons`) and shown in `defaultText`. Submit hands the displayed text to the level.
class SingleInput final : public Component {
 public:
  static void Describe(Type<SingleInput>& type);

  /// Adds 1 (no upper limit).
  void IncreaseNumber();
  /// Takes 1 away, never below 0.
  void DecreaseNumber();
  void ResetNumber();
  void Submit();

  bool isNumpadEnabled = false;
  Ref<Node> increase;
  Ref<Node> decrease;
  Ref<Node> numpad;
  Ref<ui::Label> numpadText;
  Ref<ui::Label> defaultText;
  bool enableSideButtons = true;
  int number = 0;
  /// The display in use, chosen at start.
  Ref<ui::Label> input;
  /// The level, found at start on the node or above when the template names none.
  Ref<BaseCellManager> cellManager;

 protected:
  void OnStart() override;

 private:
  ui::TextField* NumpadField() const;
  void ShowNumber();
};

/// A free text answer: Submit hands the field's text to the level and empties the field.
class TextInput final : public Component {
 public:
  static void Describe(Type<TextInput>& type);

  void Submit();
  void ResetText();

  Ref<ui::TextField> defaultText;
  Ref<BaseCellManager> cellManager;

 protected:
  void OnStart() override;
};

}  // namespace tessarel
