// Typed answers: keystrokes into a level's text field (text typed in pieces, deletions, replaced text) under each kind
// of content and a character limit, then the field's text read as a whole number the way levels judge it. The field
// keeps well-formed UTF-8 within its limit and its kind; reading never crashes.
#include <string>

#include "app/levels/typed_number.h"
#include "device/localization/language_file.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets/text_field.h"
#include "fuzz_common.h"

using namespace tessarel;

namespace {

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

// Input: a byte for the kind of content, a byte for the limit (0: none), then pieces of text, each ended by an action:
// 0x00 types the piece, 0x01 types it and deletes the last character, 0x02 sets the field's text to it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Scene scene;
  static ui::TextField& field = scene.CreateRoot("Answer").Add<ui::TextField>();
  if (size < 2) return 0;
  field.Clear();
  field.contentType = static_cast<ui::TextContent>(data[0] % 3);
  field.characterLimit = data[1] % 40;
  std::string piece;
  for (std::size_t i = 2; i < size; ++i) {
    const auto byte = data[i];
    if (byte > 0x02) {
      piece += static_cast<char>(byte);
      continue;
    }
    if (byte == 0x02) {
      field.SetText(piece);
    } else {
      field.TypeText(piece);
      if (byte == 0x01) field.DeleteLast();
    }
    piece.clear();
  }
  field.TypeText(piece);

  const std::string& text = field.text();
  fuzz::Require(IsUtf8(text), "the field holds well-formed text");
  if (field.characterLimit > 0)
    fuzz::Require(CountCharacters(text) <= static_cast<std::size_t>(field.characterLimit), "the limit holds");
  std::string reason;
  const auto number = ReadTypedNumber(text, reason);
  if (field.contentType == ui::TextContent::Integer && !text.empty() && text != "-" && text.size() < 10)
    fuzz::Require(number.has_value(), "a short integer field's text reads as a number");
  fuzz::Require(number.has_value() || !reason.empty(), "a refused answer says why");
  return 0;
}
