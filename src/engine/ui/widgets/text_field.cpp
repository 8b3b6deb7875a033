/*
 * Keeps a text that is filtered by Accepted and edited by typing, keys or calls from code. Edits
 * end in Change, which updates the label and placeholder and then tells listeners, and only if the
 * text differs. Focus decides whether text and keys from the input system reach this field: a
 * click takes it from the other fields, and a touch elsewhere, Submit or disabling gives it up.
 * TypeText and DeleteLast do not ask for focus, so a number pad can use them directly.
 */
#include "engine/ui/widgets/text_field.h"

#include <vector>

#include "engine/input/input_system.h"
#include "engine/scene/fields.h"
#include "engine/ui/label.h"

namespace tessarel::ui {

namespace {

/// The length of the well-formed UTF-8 character at the start of `text`; 0 when it is broken.
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // Bytes 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only start an overlong
  // one, so they give 0. The pair 0xC3 0xA9 gives 2.
  std::size_t length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  // Overlong forms and surrogates are broken too.
  const auto second = static_cast<unsigned char>(length > 1 ? text[1] : 0);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second >= 0x90))
    return 0;
  return length;
}

/// The well-formed characters of `text`, in order; broken bytes are skipped.
std::vector<std::string_view> Characters(std::string_view text) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> characters;
  while (!text.empty()) {
    const std::size_t length = CharacterLength(text);
    if (length > 0) characters.push_back(text.substr(0, length));
    // Drops one broken byte at a time, so that a good character right after it is still found.
    text.remove_prefix(length > 0 ? length : 1);
  }
  return characters;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool Allows(TextContent content, std::string_view character, bool atStart) {
  const char c = character[0];
  if (character.size() == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) return false;
  switch (content) {
    case TextContent::Any:
      return true;
    case TextContent::Integer:
      return character.size() == 1 && ((c >= '0' && c <= '9') || (c == '-' && atStart));
    case TextContent::Letters:
      // Whatever takes more than one byte passes as a letter, without a look at what it is.
      return character.size() > 1 || IsAsciiLetter(c);
  }
  return false;
}

}  // namespace

void TextField::Describe(Type<TextField>& type) {
  type.Field("text", &TextField::text_);
  type.Field("textLabel", &TextField::textLabel);
  type.Field("placeholder", &TextField::placeholder);
  type.Field("characterLimit", &TextField::characterLimit);
  type.Field("contentType", &TextField::contentType);
  type.Field("interactable", &TextField::interactable);
  type.Field("onChanged", &TextField::onChanged);
  type.Field("onSubmit", &TextField::onSubmit);
  type.Operation("SetText", &TextField::SetText);
  type.Operation("Clear", &TextField::Clear);
  type.Operation("Submit", &TextField::Submit);
  type.Operation("Focus", &TextField::Focus);
}
TESSAREL_REGISTER(TextField);

std::string TextField::Accepted(std::string_view text) const {
  std::string accepted;
  std::size_t count = 0;
  for (std::string_view character : Characters(text)) {
    // Counts characters, not bytes; zero or less means no limit.
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    // `count` holds accepted characters, so a sign may follow skipped ones: as Integer, "x-5"
    // gives "-5", while "12-3" gives "123".
    if (!Allows(contentType, character, count == 0)) continue;
    accepted += character;
    ++count;
  }
  return accepted;
}

void TextField::SetText(const std::string& text) { Change(Accepted(text)); }

void TextField::TypeText(std::string_view typed) {
  // Checked as a whole, so that the limit and the place of a sign count what is already there.
  Change(Accepted(text_ + std::string(typed)));
}

void TextField::DeleteLast() {
  const auto characters = Characters(text_);
  if (characters.empty()) return;
  // Cuts the whole last character, however many bytes it has. This relies on Accepted having left
  // no broken bytes after it.
  Change(text_.substr(0, text_.size() - characters.back().size()));
}

void TextField::Change(std::string text) {
  // Typing at the limit ends here and raises nothing.
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  changed.Raise(text_);
  onChanged.Invoke();
}

void TextField::Submit() {
  // Done before the events, so a handler can focus a field without losing that focus again here.
  SetFocused(false);
  submitted.Raise(text_);
  onSubmit.Invoke();
}

void TextField::Show() {
  if (Label* label = textLabel.Get()) label->SetText(text_);
  if (Node* hint = placeholder.Get()) hint->SetActive(text_.empty());
}

// Focus and keys
// ------------------------------------------------------------------------------------------------------------

void TextField::Focus() {
  std::vector<TextField*> fields;
  for (const auto& root : scene().roots()) root->GetAllInChildren(fields);
  // A field losing focus may clear the keyboard's owner, so this has to happen before the new one
  // claims it.
  for (TextField* other : fields) other->SetFocused(false);
  SetFocused(true);
}

void TextField::SetFocused(bool focused) {
  // Keeps a field without focus from releasing a keyboard that another one holds.
  if (focused_ == focused) return;
  focused_ = focused;
  auto& input = scene().System<InputSystem>();
  if (focused) {
    input.SetKeyboardOwner(LifeToken());
  } else if (input.KeyboardTaken()) {
    input.SetKeyboardOwner({});
  }
}

void TextField::OnPointerClick(const PointerEvent&) {
  if (interactable && !IsDestroying()) Focus();
}

void TextField::OnCreate() {
  // A text written in the template obeys the same rules as a typed one.
  text_ = Accepted(text_);
  // Called directly, as Change would return early and leave the label unset when the text is
  // already right.
  Show();
}

void TextField::OnEnable() {
  auto& input = scene().System<InputSystem>();
  input.onText.Add(this, &TextField::OnText);
  input.onKey.Add(this, &TextField::OnKey);
  input.onFingerDown.Add(this, &TextField::OnFingerDown);
}

void TextField::OnDisable() {
  SetFocused(false);
  auto& input = scene().System<InputSystem>();
  input.onText.Remove(this, &TextField::OnText);
  input.onKey.Remove(this, &TextField::OnKey);
  input.onFingerDown.Remove(this, &TextField::OnFingerDown);
}

void TextField::OnText(const std::string& typed) {
  if (focused_) TypeText(typed);
}

void TextField::OnKey(Key key) {
  if (!focused_) return;
  if (key == Key::Backspace) DeleteLast();
  if (key == Key::Enter) Submit();
}

void TextField::OnFingerDown(const Finger& finger) {
  const Node* start = finger.startNode.Get();
  // A touch that hit no node ends the focus too.
  if (!start || (start != &node() && !start->IsDescendantOf(node()))) SetFocused(false);
}

}  // namespace tessarel::ui
