// Rich text: the colour, bold, italic and size tags of labels, and the right-to-left display form that keeps those
// tags valid. Any text is read, never a crash; well-formed UTF-8 stays well-formed.
#include "device/localization/language_file.h"
#include "engine/text/right_to_left.h"
#include "engine/text/styled_text.h"
#include "fuzz_common.h"

using namespace tessarel;

namespace {

void CheckSpans(const StyledText& styled, std::size_t sourceSize) {
  for (const TextSpan& span : styled.spans)
    fuzz::Require(span.begin <= span.end && span.end <= styled.text.size(), "spans lie inside the text");
  if (styled.source.empty()) return;
  fuzz::Require(styled.source.size() == styled.text.size() + 1, "one source offset a byte, and one past the end");
  for (const std::size_t offset : styled.source) fuzz::Require(offset <= sourceSize, "source offsets lie inside");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const StyledText styled = ParseMarkup(text);
  CheckSpans(styled, text.size());
  const std::string shown = RightToLeftDisplayForm(text, true);
  CheckSpans(ParseMarkup(shown), shown.size());
  const std::string plainShown = RightToLeftDisplayForm(text, false);
  if (IsUtf8(text)) {
    fuzz::Require(IsUtf8(shown) && IsUtf8(plainShown), "the display form of well-formed text is well-formed");
  }
  return 0;
}
