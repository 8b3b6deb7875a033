// A one-line text entry: typed on a keyboard, or on a number pad.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/fingers.h"
#include "engine/input/input_event.h"
#include "engine/input/pointer.h"
#include "engine/scene/binding.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/event.h"

namespace tessarel::ui {

class Label;

/// What a TextField accepts. Integer: digits, and a minus sign in front. Letters: letters of any alphabet (every
/// character outside ASCII counts as one), no digits, spaces or signs. Any: everything but control characters.
enum class TextContent { Any, Integer, Letters };

/// A field that holds one line of text, shown in its `textLabel`; while it is empty its `placeholder` node shows
/// instead (a label with a hint in a paler colour).
///
/// A tap on the field gives it the keyboard's focus (one field at a time); a touch anywhere else takes it away. While
/// focused, typed text is added, Backspace removes the last character and Enter submits. Code, and a NumberPad, can
/// type into it whether or not it has the focus. Characters the `contentType` refuses are dropped, as are those past
/// `characterLimit` characters (0: no limit); broken UTF-8 is dropped too. Every change raises `changed` and calls
/// `onChanged`; a submit raises `submitted`, calls `onSubmit` and takes the focus away.
class TextField final : public Component, public PointerClickHandler {
 public:
  /// Templates may set text, textLabel, placeholder, characterLimit, contentType, interactable, onChanged and onSubmit,
  /// and bind SetText(text), Clear(), Submit() and Focus().
  static void Describe(Type<TextField>& type);

  const std::string& text() const { return text_; }
  /// Replaces the text; what the field would refuse when typed is left out.
  void SetText(const std::string& text);
  /// Adds text at the end, as if typed.
  void TypeText(std::string_view typed);
  /// Removes the last character.
  void DeleteLast();
  void Clear() { SetText({}); }
  void Submit();

  bool focused() const { return focused_; }
  void Focus();
  void Unfocus() { focused_ = false; }

  Ref<Label> textLabel;
  Ref<Node> placeholder;
  int characterLimit = 0;
  TextContent contentType = TextContent::Any;
  /// Off, taps give no focus; code may still type.
  bool interactable = true;

  Event<const std::string&> changed;
  Event<const std::string&> submitted;
  Bindings onChanged;
  Bindings onSubmit;

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetFocused(bool focused);
  void OnText(const std::string& typed);
  void OnKey(Key key);
  void OnFingerDown(const Finger& finger);
  /// The text with everything refused left out.
  std::string Accepted(std::string_view text) const;
  void Change(std::string text);
  void Show();

  std::string text_;
  bool focused_ = false;
};

}  // namespace tessarel::ui

TESSAREL_ENUM_NAMES(tessarel::ui::TextContent, {tessarel::ui::TextContent::Any, "Any"},
                    {tessarel::ui::TextContent::Integer, "Integer"}, {tessarel::ui::TextContent::Letters, "Letters"});
