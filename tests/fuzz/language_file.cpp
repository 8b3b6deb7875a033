// Language files, with both readers that the game uses, and the right-to-left forms a language's texts are turned into
// (joined letters, then the display form a label lays out). Any bytes are read line by line, never a crash.
#include "device/localization/language_file.h"
#include "engine/text/right_to_left.h"
#include "fuzz_common.h"

using namespace tessarel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  int warnings = 0;
  const auto count = [&warnings](const std::string&) { ++warnings; };
  const Translations plain = ReadDefaultEntries(text, count);
  const Translations package = ReadPackageEntries(text, count);
  const bool utf8 = IsUtf8(text);
  for (const auto& [key, value] : package) {
    const std::string shaped = ShapeArabicLetters(value, true);
    const std::string shown = RightToLeftDisplayForm(shaped);
    if (utf8) fuzz::Require(IsUtf8(shaped) && IsUtf8(shown), "well-formed texts stay well-formed in right-to-left");
  }
  (void)plain;
  return 0;
}
